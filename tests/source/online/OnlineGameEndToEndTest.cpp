// The whole game against the local servers over loopback HTTP: the
// application made as the program makes it, with the online platform the
// program installs. The player logs in (as the login screen asks), the
// login page comes back through the launch URL, the first refresh asks for
// the configuration first, and the connection manager ends synchronised.
#include "platform/net/CurlHttpTransport.h"
#include "platform/social/HttpSocialClient.h"
#include "platform/social/SessionFile.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlinePlatform.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/app/GameAppFixture.h"

#include <regex>
#include <sys/stat.h>
#include <thread>

using namespace Nuzo;

namespace {

constexpr const char* kAppId = "10000000001";

class OnlineGameEndToEndTest : public ZrTest::GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", kAppId,
                                                     [this](const std::string& url) {
                                                         mOpened.push_back(url);
                                                         return true;
                                                     });
        mSession = std::make_unique<SessionFile>(mHome / "social_session");
        mPlatform.transport = &mTransport;
        mPlatform.social = mSocial.get();
        mPlatform.session = mSession.get();
        mPlatform.gameServer = mServer.GameServerUrl();
        mPlatform.appId = kAppId;
        SetOnlinePlatform(&mPlatform);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        SetOnlinePlatform(nullptr);
    }
    // Frames until the condition holds, at most the time given.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The system browser: it shows the login page and the player allows.
    std::string AllowLoginPage(const std::string& url) {
        CurlHttpTransport browser;
        std::string page;
        bool done = false;
        HttpRequest request;
        request.url = url;
        browser.Start(request, [&](const HttpResult& r) { page = r.body, done = true; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < end) browser.Pump();
        std::smatch match;
        return std::regex_search(page, match, std::regex("href=\"([^\"]+)\"")) ? std::string(match[1]) : "";
    }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    CurlHttpTransport mTransport;
    std::unique_ptr<HttpSocialClient> mSocial;
    std::unique_ptr<SessionFile> mSession;
    OnlinePlatform mPlatform;
    std::vector<std::string> mOpened;
};

TEST_F(OnlineGameEndToEndTest, LogsInThroughTheLaunchUrlAndSynchronises) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    Frame();
    EXPECT_EQ(connection.GetNetworkState(), NETWORK_REACHABLE);
    EXPECT_EQ(app.mFacebookInterface->getStatus(), FB_OFFLINE);

    connection.Login(false);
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
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 4),
              (std::vector<std::string>{"/dialog/oauth", "/me", "/lmx/mobile/", "/method/fql.query"}));

    struct stat info {};
    ASSERT_EQ(stat((mHome / "social_session").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(OnlineGameEndToEndTest, WithoutServersTheGameStaysOffline) {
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
