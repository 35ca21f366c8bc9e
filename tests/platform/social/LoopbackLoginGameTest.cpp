// The real game against the local servers with the login coming back over
// loopback, as the program runs it: the login screen opens the login page,
// a scripted browser allows it beside the running game, and the hub shows
// the week's leaderboard. A login the player never answers ends in the
// login screen's offer to play offline, and an Allow that comes later finds
// nobody listening.
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/egl/PngWriter.h"
#include "source/interface/ActionSheet.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "tests/fakes/ScriptedBrowser.h"
#include "tests/source/online/LocalServersFixture.h"

#include <filesystem>

namespace {

using Nuzo::HttpSocialClient;
using Nuzo::ZorORAre;

class LoopbackLoginGameTest : public ZrTest::LocalServersFixture {
protected:
    void SetUp() override {
        LocalServersFixture::SetUp();
        // The program's client: the login page's answer comes back over loopback.
        mSocial = std::make_unique<HttpSocialClient>(
            mTransport, mServer.BaseUrl() + "/", ZrTest::kLocalAppId,
            [this](const std::string& url) {
                mOpened.push_back(url);
                if (mPlayerAllows) mBrowser.Open(url);
                return true;
            },
            [this] { return mNow; }, HttpSocialClient::LoginReturn::Loopback);
        mPlatform.social = mSocial.get();
    }
    void TearDown() override {
        mBrowser.Wait();
        LocalServersFixture::TearDown();
    }
    static Nuzo::LeaderboardWidget& Hub() {
        return *dynamic_cast<Nuzo::LeaderboardWidget*>(ZorORAre::Instance()->mInterfaceWidgets[ZorORAre::SLOT_HUB]);
    }
    static Nuzo::ActionSheet* OpenSheet() {
        return dynamic_cast<Nuzo::ActionSheet*>(ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
    }

    ZrFake::ScriptedBrowser mBrowser;
    bool mPlayerAllows = true;
    int64_t mNow = 1800000000;
};

TEST_F(LoopbackLoginGameTest, TheBrowserAllowsTheLoginScreensPageAndTheHubShowsTheWeek) {
    ZorORAre& app = Ready();
    app.GotoLeaderboard();
    ASSERT_TRUE(FramesUntil([&] {
        return app.mCurrentState == Nuzo::kStateHub && Hub().mLeaderboardList != nullptr &&
               Hub().mLeaderboardList->mRows.size() == 3 && !Hub().mDisabled;
    }));
    EXPECT_EQ(mBrowser.Visits(), 1);
    const ZrFake::BrowserVisit& visit = mBrowser.Wait();
    EXPECT_EQ(visit.pageStatus, 200);
    EXPECT_EQ(visit.answerStatus, 200);
    EXPECT_NE(visit.answerPage.find("ZorORAre has your answer"), std::string::npos) << visit.answerPage;
    EXPECT_TRUE(ZorORAre::GetConnectionManager()->IsLoggedIn());
    EXPECT_EQ(app.mFacebookInterface->getLeaderboardSize(), 3);
    EXPECT_TRUE(std::filesystem::exists(mHome / "social_session")) << "the session is kept for the next run";
    if (const char* dir = std::getenv("ZR_TEST_SHOTS")) {
        std::string error;
        Frame();
        const Nuzo::CapturedFrame frame = GameAppFixture::mPlatform->View().ReadFrame();
        EXPECT_TRUE(Nuzo::PngWriter::Write(std::string(dir) + "/loopback_login_hub.png", frame, error)) << error;
    }
}

TEST_F(LoopbackLoginGameTest, AnUnansweredLoginTimesOutIntoTheOfflineOfferAndALateAllowChangesNothing) {
    mPlayerAllows = false;
    ZorORAre& app = Ready();
    app.GotoLeaderboard();
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateLogin && !mOpened.empty(); }));
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(OpenSheet(), nullptr) << "the login page is still open in the browser";
    mNow += HttpSocialClient::kLoginTimeLimit;
    ASSERT_TRUE(FramesUntil([&] { return OpenSheet() != nullptr; }));
    EXPECT_EQ(OpenSheet()->mDialogId, Nuzo::TurboLoginScreen::kSheetId);
    EXPECT_NE(OpenSheet()->mDangerButton, nullptr) << "PLAY OFFLINE";
    EXPECT_FALSE(app.mFacebookInterface->AttemptingLogin());

    const ZrFake::BrowserVisit late = ZrFake::AllowLogin(mOpened.back());
    EXPECT_EQ(late.pageStatus, 200);
    EXPECT_EQ(late.answerStatus, 0) << "nobody listens any more";
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_FALSE(ZorORAre::GetConnectionManager()->IsLoggedIn());
    EXPECT_EQ(mOpened.size(), 1u);
}

} // namespace
