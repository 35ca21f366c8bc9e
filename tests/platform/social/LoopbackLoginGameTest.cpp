// The real game against the local servers with the login coming back over
// loopback, as the program runs it: the login screen opens the login page,
// a scripted browser allows it beside the running game, and the hub shows
// the week's leaderboard. A login the player never answers ends in the
// login screen's offer to log in or play offline (five minutes of the
// steady clock after it began, wherever the wall clock went meanwhile), one
// cancelled there in the hub offline, and an Allow that comes later finds
// nobody listening. Local clients streaming at the login's port cannot slow
// the game's steps. The local network's feed stories, once the game has
// them, carry only placeholders the game fills. A feed dialog outlives a
// glance at the game and ends once the player comes back to stay.
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/egl/PngWriter.h"
#include "source/interface/ActionSheet.h"
#include "source/online/FacebookInterface.h"
#include "source/online/feed/FeedPost.h"
#include "source/online/service/FacebookImpl.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "tests/fakes/ScriptedBrowser.h"
#include "tests/source/online/LocalServersFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

namespace {

using Nuzo::HttpSocialClient;

// Local clients that stream bytes at a port as fast as it takes them, each
// connecting again whenever it is dropped, until destroyed.
class StreamingClients {
public:
    StreamingClients(int port, int count) {
        for (int i = 0; i < count; ++i) mThreads.emplace_back([this, port] { Stream(port); });
    }
    ~StreamingClients() {
        mStop = true;
        for (std::thread& thread : mThreads) thread.join();
    }
    long long BytesSent() const { return mSent; }

private:
    void Stream(int port) {
        const std::string bytes(65536, 'x');
        while (!mStop) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            timeval wait{0, 100000};
            setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
                const std::string head = "GET /authorize?state=";
                send(socket, head.data(), head.size(), MSG_NOSIGNAL);
                for (;;) {
                    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                    if (mStop || (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
                    if (sent > 0) mSent += sent;
                }
            }
            close(socket);
            // Dropped or refused: connect again a moment later.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> mStop{false};
    std::atomic<long long> mSent{0};
    std::vector<std::thread> mThreads;
};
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
            [this] { return mNow; }, HttpSocialClient::LoginReturn::Loopback, [this] { return mSteadyNow; });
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
    std::chrono::steady_clock::time_point mSteadyNow{};
};

class DialogOutcome : public Nuzo::SocialDialogDelegate {
public:
    void dialogDidSucceed() override { outcome = "posted"; }
    void dialogDidCancel() override { outcome = "cancelled"; }
    void dialogDidFailWithError(const Nuzo::SocialError&) override { outcome = "failed"; }
    std::string outcome;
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

TEST_F(LoopbackLoginGameTest, TheLocalNetworksStoriesCarryOnlyPlaceholdersTheGameFills) {
    ZorORAre& app = Ready();
    app.GotoLeaderboard();
    Nuzo::ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    ASSERT_TRUE(FramesUntil([&] { return connection.GetDataState() == Nuzo::DATA_SYNCHRONIZED; }));
    auto* service = dynamic_cast<Nuzo::FacebookImpl*>(app.mFacebookInterface.get());
    ASSERT_NE(service, nullptr);
    const auto& feeds = service->Cache().mFeeds;
    for (const char* name : {"StarMedal", "RareGemDarozidir", "RareGemDozaZiz", "RareGemVevarezIriri"})
        EXPECT_EQ(feeds.count(name), 1u) << name;
    // Each story as the game fills it for the feed dialog.
    for (const auto& [name, group] : feeds) {
        for (const std::shared_ptr<Nuzo::FeedVariant>& variant : group->mVariants) {
            const Nuzo::FeedStory story =
                name == "StarMedal"
                    ? Nuzo::MedalFeedStory(*variant, {"key", "60,000", "50k", "NoReplayAppAction50k", "TOKEN"})
                    : Nuzo::RareGemFeedStory(*variant, {"key", "60,000", "RID", "TOKEN"});
            for (const auto& [key, text] : story.params)
                EXPECT_EQ(text.find("{*"), std::string::npos) << name << " " << key << ": " << text;
            EXPECT_EQ(story.tracking.find("{*"), std::string::npos) << name << ": " << story.tracking;
        }
    }
}

// The login screen's sheet for a login the player did not complete: the
// invitation to log in, with PLAY OFFLINE and CANCEL, not the network's
// words.
bool SaysLoginNotCompleted() {
    Nuzo::ActionSheet* sheet = dynamic_cast<Nuzo::ActionSheet*>(
        ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
    return sheet != nullptr && sheet->mDialogId == Nuzo::TurboLoginScreen::kSheetId &&
           sheet->mMessage.starts_with(L"Videzidur Turbo lets you play against your friends on Facebook.") &&
           sheet->mCancelButton != nullptr;
}

TEST_F(LoopbackLoginGameTest, AnUnansweredOrCancelledLoginEndsAndALateAllowChangesNothing) {
    struct Row {
        const char* name;
        std::function<void()> end;
        std::function<bool()> ended;
        const char* shot;
    };
    Nuzo::TurboLoginScreen* login = nullptr;
    // As a suspend or a clock set by hand moves it: the login screen still
    // waits, and five minutes of the steady clock end the login.
    auto unansweredWithTheWallClockMoved = [&](int64_t wallJump) {
        return [&, wallJump] {
            mNow += wallJump;
            for (int frame = 0; frame < 30; ++frame) Frame();
            EXPECT_EQ(OpenSheet(), nullptr) << "the login still waits for the page";
            EXPECT_TRUE(ZorORAre::Instance()->mFacebookInterface->AttemptingLogin());
            mSteadyNow += HttpSocialClient::kLoginTimeLimit;
        };
    };
    const Row rows[] = {
        {"no answer within five minutes, the wall clock set an hour ahead meanwhile: the offer to log in or play "
         "offline",
         unansweredWithTheWallClockMoved(3600), SaysLoginNotCompleted, "loopback_login_not_completed.png"},
        {"the same, the wall clock set an hour back", unansweredWithTheWallClockMoved(-3600), SaysLoginNotCompleted,
         nullptr},
        {"CANCEL on the login screen: the hub, offline",
         [&] { login->ButtonDepress(Nuzo::TurboLoginScreen::kCancelButtonId); },
         [&] { return ZorORAre::Instance()->mCurrentState == Nuzo::kStateHub; }, nullptr},
    };
    mPlayerAllows = false;
    ZorORAre& app = Ready();
    login = dynamic_cast<Nuzo::TurboLoginScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_LOGIN]);
    ASSERT_NE(login, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t pagesBefore = mOpened.size();
        app.GotoLeaderboard();
        ASSERT_TRUE(
            FramesUntil([&] { return app.mCurrentState == Nuzo::kStateLogin && !login->TransactionInProgress(); }));
        ASSERT_EQ(mOpened.size(), pagesBefore + 1);
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_EQ(OpenSheet(), nullptr) << "the login page is still open in the browser";
        EXPECT_TRUE(app.mFacebookInterface->AttemptingLogin());
        row.end();
        ASSERT_TRUE(FramesUntil(row.ended));
        EXPECT_FALSE(app.mFacebookInterface->AttemptingLogin());
        if (const char* dir = std::getenv("ZR_TEST_SHOTS"); dir != nullptr && row.shot != nullptr) {
            // Once the sheet has slid in.
            for (int frame = 0; frame < 30; ++frame) Frame();
            std::string error;
            const Nuzo::CapturedFrame frame = GameAppFixture::mPlatform->View().ReadFrame();
            EXPECT_TRUE(Nuzo::PngWriter::Write(std::string(dir) + "/" + row.shot, frame, error)) << error;
        }

        const ZrFake::BrowserVisit late = ZrFake::AllowLogin(mOpened.back());
        EXPECT_EQ(late.pageStatus, 200);
        EXPECT_EQ(late.answerStatus, 0) << "nobody listens any more";
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_FALSE(ZorORAre::GetConnectionManager()->IsLoggedIn());
        if (Nuzo::ActionSheet* sheet = OpenSheet()) {
            sheet->mResult = Nuzo::kSheetButtonDanger; // PLAY OFFLINE
            sheet->Dismiss();
        }
        ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateHub && OpenSheet() == nullptr; }));
    }
}

TEST_F(LoopbackLoginGameTest, ClientsStreamingAtTheLoginsPortDoNotSlowTheGamesSteps) {
    mPlayerAllows = false;
    ZorORAre& app = Ready();
    app.GotoLeaderboard();
    ASSERT_TRUE(FramesUntil([&] { return !mOpened.empty() && app.mFacebookInterface->AttemptingLogin(); }));
    std::smatch port;
    ASSERT_TRUE(std::regex_search(mOpened.back(), port, std::regex("127\\.0\\.0\\.1%3A([0-9]+)")));
    // The game's clock runs 1/30 s a frame plus whatever the frame's update
    // itself took of the main thread's processor time, and the steps follow
    // that clock unless an update holds it up: the steps of the time lost
    // beyond the 0.1 s a frame may catch up are dropped. Time the machine
    // gives to other work counts for nothing, so a busy machine does not
    // lose steps; a listener that keeps reading does. Updates only: drawing
    // is not what is measured.
    auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const double start = mClock.Now();
    double clock = start;
    {
        StreamingClients flood(std::stoi(port[1]), 16);
        const int stepsBefore = app.mUpdateCount;
        double held = 0.0;
        // Ten seconds of the game's clock at least, and on until the clients
        // have streamed (however busy the machine keeps them); only a hang
        // reaches the safety stop, such as a listener that holds the
        // updates.
        constexpr long long kStreamed = 16 * 8192;
        const auto safetyStop = std::chrono::steady_clock::now() + ZrTest::kHangLimit;
        for (int frame = 0; (frame < 300 || flood.BytesSent() <= kStreamed) &&
                            std::chrono::steady_clock::now() < safetyStop;
             ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            clock += 1.0 / 30.0 + held;
            mClock.Set(clock);
            const double before = threadSeconds();
            ::NuzoAppBridge_Update();
            held = threadSeconds() - before;
        }
        const double steps = app.mUpdateCount - stepsBefore;
        const double clockSteps = (clock - start) * 100.0;
        EXPECT_GE(steps, 0.9 * clockSteps) << "the steps fell behind the game's clock";
        EXPECT_GT(flood.BytesSent(), kStreamed) << "the clients streamed";
        EXPECT_TRUE(app.mFacebookInterface->AttemptingLogin()) << "the login still waits for its answer";
    }
    // The player's own answer still comes through.
    mBrowser.Open(mOpened.back());
    ASSERT_TRUE(FramesUntil([&] { return ZorORAre::GetConnectionManager()->IsLoggedIn(); }));
}

TEST_F(LoopbackLoginGameTest, AGlanceAtTheGameLeavesTheFeedDialogWaitingAndComingBackToStayEndsIt) {
    using namespace std::chrono_literals;
    mPlayerAllows = false;
    ZorORAre& app = Ready();
    DialogOutcome dialog;
    ASSERT_TRUE(mSocial->dialog("feed", {{"app_id", "key"}}, &dialog));
    app.LostFocus(); // the browser shows the page
    app.GotFocus();  // a click on the game's window
    mSteadyNow += HttpSocialClient::kDialogFocusGrace - 1ms;
    Frame();
    app.LostFocus(); // back to the page, within the grace
    mSteadyNow += 1min;
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_TRUE(mSocial->WaitingForLoopbackDialog()) << "the player is still answering";
    EXPECT_EQ(dialog.outcome, "");

    app.GotFocus(); // back in the game to stay
    mSteadyNow += HttpSocialClient::kDialogFocusGrace;
    ASSERT_TRUE(FramesUntil([&] { return !dialog.outcome.empty(); }));
    EXPECT_EQ(dialog.outcome, "cancelled");
    EXPECT_FALSE(mSocial->WaitingForLoopbackDialog());
}

} // namespace
