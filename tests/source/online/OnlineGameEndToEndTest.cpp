// The whole game against the local servers over loopback HTTP: the player
// logs in (as the login screen asks), the login page comes back through the
// launch URL, the first refresh asks for the configuration first, and the
// connection manager ends synchronised.
#include "source/online/FacebookInterface.h"
#include "tests/source/online/OnlineAppFixture.h"

#include <sys/stat.h>

using namespace Nuzo;

namespace {

using OnlineGameEndToEndTest = ZrTest::OnlineAppFixture;

// Login, callback and refresh share one connection manager, so the checks follow the order of the
// steps: offline with a network first, then one opened page, then synchronised data.
TEST_F(OnlineGameEndToEndTest, LogsInThroughTheLaunchUrlAndSynchronises) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    Frame();
    EXPECT_EQ(connection.GetNetworkState(), NETWORK_REACHABLE);
    EXPECT_EQ(app.mFacebookInterface->getStatus(), FB_OFFLINE);

    connection.Login(false);
    // The page is recorded while Login runs, with no frame in between.
    ASSERT_EQ(mOpened.size(), 1u);
    std::string callback = AllowLoginPage(mOpened[0]);
    ASSERT_FALSE(callback.empty());
    ::NuzoAppBridge_HandleOpenURLRequest(callback.c_str());

    ASSERT_TRUE(FramesUntil([&] { return connection.GetDataState() == DATA_SYNCHRONIZED; }));
    EXPECT_TRUE(connection.IsLoggedIn());
    EXPECT_EQ(app.mFacebookInterface->getStatus(), FB_SYNCHRONIZED);
    EXPECT_FALSE(app.mFacebookInterface->needSessionHandshake());

    std::vector<std::string> actions = mServer.ActionsReceived();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front(), "get_configuration");
    std::vector<std::string> paths;
    for (const ZrFake::LoggedRequest& request : mServer.Requests()) paths.push_back(request.path);
    // Fatal, because the comparison below reads begin() + 4, which would run past the end of a
    // shorter list.
    ASSERT_GE(paths.size(), 4u);
    // Only the first four paths are compared, so requests that follow them are free to vary.
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 4),
              (std::vector<std::string>{"/dialog/oauth", "/me", "/lmx/mobile/", "/method/fql.query"}));

    struct stat info {};
    ASSERT_EQ(stat((mHome / "social_session").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(OnlineGameEndToEndTest, WithoutServersTheGameStaysOffline) {
    // SetUp has already installed the platform, so it is taken away before the application is
    // launched. The server keeps running, which lets the empty request list below show that
    // nothing was sent.
    SetOnlinePlatform(nullptr);
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    connection.Login(false);
    Frame();
    EXPECT_EQ(connection.GetNetworkState(), NETWORK_UNREACHABLE);
    EXPECT_TRUE(connection.HasError(CONNECTION_ERROR_NO_NETWORK));
    EXPECT_TRUE(mOpened.empty());
    EXPECT_EQ(app.mFacebookInterface->getStatus(), FB_OFFLINE);
    EXPECT_TRUE(mServer.Requests().empty());
}

} // namespace
