// The game in a network of its own whose loopback interface carries the
// local servers, watched by the real route watcher: a start without a route
// to the servers offers offline play and logs nobody in; a route lost while
// logged in shows the hub's no-network status and texts; when the route
// comes back the game takes the servers up again. The hub's screenshots of
// both states go to ZR_SHOTS_DIR when it is set.

#include "platform/egl/PngWriter.h"
#include "source/interface/ActionSheet.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/NetworkStatusWidget.h"
#include "source/onlinescreens/NoNetworkDialog.h"
#include "source/interface/LabelWidget.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"
#include "tests/support/PrivateNetwork.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Nuzo::ZorORAre;

const std::wstring kNoInternetShopText =
    L"We are unable to detect a network connection.  Please check your settings and try again.";

class HubReachabilityTest : public ZrTest::ServersScreenFixture {
protected:
    void SetUp() override {
        if (!mNetwork.Entered()) GTEST_SKIP() << mNetwork.Why();
        ASSERT_TRUE(mNetwork.Ip("link set lo up"));
        ServersScreenFixture::SetUp();
    }
    void Route(bool up) { ASSERT_TRUE(mNetwork.Ip(up ? "link set lo up" : "link set lo down")); }
    // The run ends and the game starts again on the same Documents folder,
    // with a social-network client that knows only what the session file
    // kept.
    ZorORAre& Restarted() {
        Nuzo::AppExit();
        mLaunched = false;
        GameAppFixture::mPlatform.reset();
        mSocial = std::make_unique<Nuzo::HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", ZrTest::kLocalAppId,
                                                           [this](const std::string& url) {
                                                               mOpened.push_back(url);
                                                               return true;
                                                           });
        LocalServersFixture::mPlatform.social = mSocial.get();
        InstallPlatform(ZrTest::GeneratedBundleDir());
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        return app;
    }
    static Nuzo::LeaderboardWidget& Hub() { return Screen<Nuzo::LeaderboardWidget>(ZorORAre::SLOT_HUB); }
    static std::wstring StatusText() { return Hub().mNetworkStatus->mLabel->mText; }
    static size_t Count(const std::vector<std::string>& actions, const std::string& action) {
        return static_cast<size_t>(std::count(actions.begin(), actions.end(), action));
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    // The frame on the screen now, kept for a person to look at.
    void Keep(const std::string& name) {
        Frame();
        const char* folder = std::getenv("ZR_SHOTS_DIR");
        if (folder == nullptr) return;
        std::string error;
        EXPECT_TRUE(Nuzo::PngWriter::Write(std::string(folder) + "/" + name, GameAppFixture::mPlatform->View().ReadFrame(), error))
            << error;
    }

    ZrTest::PrivateNetwork mNetwork;
};

TEST_F(HubReachabilityTest, AStartWithoutARouteOffersOfflinePlayUntilTheRouteComesBack) {
    // An earlier run logged in and kept its session.
    ASSERT_TRUE(Online());
    const size_t loginPages = mOpened.size();

    Route(false);
    ZorORAre& app = Restarted();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface;
    EXPECT_FALSE(service.networkIsReachable());
    // Into the one-minute mode: the sheet that offers offline play.
    app.GotoLeaderboard();
    Frames(30);
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mDialogId, ZorORAre::kSheetNoNetwork);
    Keep("start_without_route_sheet.png");
    // Logging in does nothing without a network: no login page opens.
    ZorORAre::GetConnectionManager()->Login(false);
    service.login();
    EXPECT_EQ(mOpened.size(), loginPages);
    EXPECT_FALSE(service.AttemptingLogin());
    sheet->ButtonDepress(ZorORAre::kButtonDanger);
    Frames(60);
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateHub);
    EXPECT_EQ(StatusText(), L"Network unavailable");
    EXPECT_EQ(service.getStatus(), Nuzo::FB_OFFLINE) << "nobody is logged in";
    Keep("hub_start_without_route.png");

    // The route comes back: the hub offers the login, which reaches the
    // servers again.
    Route(true);
    ASSERT_TRUE(FramesUntil([&] { return StatusText() == L"Offline"; }));
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(FramesUntil([&] { return StatusText() == L"Connected" && service.getLeaderboardSize() > 0; }));
    Frames(30);
    Keep("hub_route_back_logged_in.png");
}

TEST_F(HubReachabilityTest, ARouteLostWhileLoggedInShowsNoInternetUntilItComesBack) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface;
    Enter(Nuzo::kStateHub);
    ASSERT_EQ(StatusText(), L"Connected");

    Route(false);
    ASSERT_TRUE(FramesUntil([&] { return service.getStatus() == Nuzo::FB_NO_INTERNET; }));
    Frames(10);
    EXPECT_EQ(StatusText(), L"Network unavailable");
    EXPECT_FALSE(service.boostShoppeIsOpen());
    EXPECT_EQ(service.boostShoppeMessage(), kNoInternetShopText);
    EXPECT_TRUE(service.isConnected()) << "the session stays";
    Keep("hub_route_lost.png");
    // PLAY offers the game offline.
    Hub().ButtonDepress(Nuzo::LeaderboardWidget::BUTTON_PLAY);
    Frames(30);
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(OpenSheet()->mDialogId, Nuzo::LeaderboardWidget::DIALOG_NO_NETWORK);
    Keep("hub_route_lost_play.png");
    OpenSheet()->ButtonDepress(Nuzo::NoNetworkDialog::RESULT_CANCEL);
    ASSERT_TRUE(FramesUntil([&] { return OpenSheet() == nullptr; }));

    // Back: the hub is synchronised again, and its refresh reaches the
    // servers.
    Route(true);
    ASSERT_TRUE(FramesUntil([&] { return service.getStatus() == Nuzo::FB_SYNCHRONIZED; }));
    Frames(30);
    EXPECT_EQ(StatusText(), L"Connected");
    EXPECT_TRUE(service.boostShoppeIsOpen());
    const size_t asked = mServer.ActionsReceived().size();
    Hub().ButtonDepress(Nuzo::LeaderboardWidget::BUTTON_REFRESH);
    ASSERT_TRUE(FramesUntil([&] {
        return mServer.ActionsReceived().size() > asked && service.getStatus() == Nuzo::FB_SYNCHRONIZED;
    }));
    Frames(30);
    Keep("hub_route_back.png");
}

} // namespace
