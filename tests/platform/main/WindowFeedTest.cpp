// The star medal's feed dialog in a real window under Xvfb, with the
// program's own online set-up against the local servers and the scripted
// browser taking the X focus as a desktop browser does. The medal is shared
// from its screen after the game or from the hub's strip; the browser
// shares it, cancels, or closes the page without an answer. An answer taken
// while the window is inactive ends the dialog at once; a page closed
// unanswered ends it as cancelled shortly after the focus comes back. Either
// way the screen that waited answers the player again: the medal's screen
// leads on to the hub, and the hub's BACK leads to the main menu.
#include "source/onlinescreens/TurboRewardScreen.h"
#include "platform/social/SessionFile.h"
#include "source/online/FacebookInterface.h"
#include "tests/platform/main/FocusTakingBrowserRun.h"
#include "tests/support/XvfbRerun.h"

using namespace Nuzo;
using ZrTest::FocusTakingBrowserRun;
using ZrTest::HubShowsTheWeek;

namespace {

// Where the player presses SHARE: the medal's screen over the finished
// game's board, or the medal of the hub's strip once the hub is back.
enum class ShareFrom { MedalScreen, Hub };

struct FeedRow {
    const char* name;
    const char* answer;                 // the browser's: "yes", "no" or "none"
    ShareFrom from;
    size_t posts;                       // stories the network published
    std::vector<std::string> logOrder;  // lines of the game's log, in this order
    bool endedOnFocusBack;              // the focus rule ended the dialog
};

void PrintTo(const FeedRow& row, std::ostream* out) { *out << row.name; }

// A screen that waits for the dialog answers again this soon after the
// focus is back, on the game's own clock (which a busy machine only slows):
// the grace is a few seconds, the dialog's own time limit five minutes.
constexpr int kFewSecondsSteps = 10 * 1000 / ZrTest::kUpdateStepMs;

class WindowFeedTest : public ::testing::TestWithParam<FeedRow> {};

TEST_P(WindowFeedTest, TheDialogEndsAsTheBrowserAnsweredAndTheScreenAnswersAgain) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0);
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    const FeedRow& row = GetParam();
    FocusTakingBrowserRun run(row.answer);
    // A session kept from an earlier run: the login needs no page, and the
    // browser first takes the focus with the feed dialog.
    run.mServer.World().RegisterToken("kept-session-token", 1001);
    {
        SessionFile session(run.mHome / "social_session");
        session.Write(SessionFile::kTokenKey, "kept-session-token");
        session.Write(SessionFile::kExpiryKey, "4102444800");
        ASSERT_TRUE(session.Synchronize());
    }
    // The hub, then a game whose points earn the first medal, then SHARE
    // where the row says; the run ends once the waiting screen has led on.
    // Each step waits for the screens to settle.
    enum class Step { Hub, Game, Medal, HubAfterGame, Shared, Back } step = Step::Hub;
    int answeredAgainAt = -1;
    auto done = [&](ZorORAre& app) {
        auto* reward = dynamic_cast<TurboRewardScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_REWARD]);
        auto* hub = dynamic_cast<LeaderboardWidget*>(app.mInterfaceWidgets[ZorORAre::SLOT_HUB]);
        const bool settled = app.mTransactionCount == 0;
        const bool hubAnswers = app.mCurrentState == kStateHubAfterGame && settled && !hub->mDisabled;
        if (step == Step::Hub && HubShowsTheWeek(app) && settled) {
            app.GotoInterfaceState(kStatePlaying);
            step = Step::Game;
        } else if (step == Step::Game && app.mCurrentState == kStatePlaying && settled) {
            app.mFacebookInterface->endGame(60000, 10, true, nullptr);
            app.GotoLeaderboardOverGame();
            step = Step::Medal;
        } else if (step == Step::Medal && app.mCurrentState == kStateMedal && settled && reward != nullptr) {
            const bool here = row.from == ShareFrom::MedalScreen;
            reward->ButtonDepress(here ? TurboRewardScreen::kShareButtonId : TurboRewardScreen::kNoButtonId);
            step = here ? Step::Shared : Step::HubAfterGame;
        } else if (step == Step::HubAfterGame && hubAnswers) {
            hub->ButtonDepress(LeaderboardWidget::BUTTON_MEDAL);
            EXPECT_TRUE(hub->mDisabled) << "the hub waits for the feed dialog";
            step = Step::Shared;
        } else if (step == Step::Shared && row.from == ShareFrom::Hub && hubAnswers && run.FocusIsBack()) {
            // The player presses BACK once back in the game.
            answeredAgainAt = app.mUpdateCount;
            hub->ButtonDepress(LeaderboardWidget::BUTTON_BACK);
            step = Step::Back;
        }
        if (step == Step::Shared && row.from == ShareFrom::MedalScreen && app.mCurrentState == kStateHubAfterGame &&
            answeredAgainAt < 0)
            answeredAgainAt = app.mUpdateCount;
        return row.from == ShareFrom::MedalScreen ? answeredAgainAt >= 0 && settled
                                                  : step == Step::Back && app.mCurrentState == kStateMainMenu;
    };
    ASSERT_TRUE(run.Run([](ZorORAre& app) { app.GotoLeaderboard(); }, done,
                        std::string("window_feed_") + row.name + ".png"));
    EXPECT_LE(answeredAgainAt - run.FocusBackStep(), kFewSecondsSteps);
    EXPECT_TRUE(run.LoggedInOrder(row.logOrder));
    EXPECT_EQ(run.Logged("Feed Dialog Open and Got Focus Back."), row.endedOnFocusBack);
    const std::vector<ZrFake::FakeFeedPost> posts = run.mServer.FeedPosts();
    ASSERT_EQ(posts.size(), row.posts);
    for (const ZrFake::FakeFeedPost& post : posts) {
        EXPECT_EQ(post.uid, 1001u);
        EXPECT_EQ(post.fields.at("name"), "A Star Medal for 60,000 points");
        EXPECT_EQ(post.fields.at("app_id"), ZR_GAME_API_KEY);
        // Every placeholder of the network's story is one the game fills.
        for (const auto& [key, text] : post.fields) EXPECT_EQ(text.find("{*"), std::string::npos) << key << ": " << text;
    }
}

// Share and Cancel are taken while the window is inactive: the dialog ends
// before the focus comes back. A closed page sends nothing: the focus rule
// ends the dialog.
INSTANTIATE_TEST_SUITE_P(
    Answers, WindowFeedTest,
    ::testing::Values(
        FeedRow{"medal_screen_shared", "yes", ShareFrom::MedalScreen, 1,
                {"Lost focus!!!", "STATE CHANGE : 24->20", "GotFocus Back after"}, false},
        FeedRow{"medal_screen_closed", "none", ShareFrom::MedalScreen, 0,
                {"Lost focus!!!", "GotFocus Back after", "Feed Dialog Open and Got Focus Back.",
                 "STATE CHANGE : 24->20"},
                true},
        FeedRow{"hub_shared", "yes", ShareFrom::Hub, 1,
                {"STATE CHANGE : 24->20", "Lost focus!!!", "GotFocus Back after", "STATE CHANGE : 20->2"}, false},
        FeedRow{"hub_cancelled", "no", ShareFrom::Hub, 0,
                {"STATE CHANGE : 24->20", "Lost focus!!!", "GotFocus Back after", "STATE CHANGE : 20->2"}, false},
        FeedRow{"hub_closed", "none", ShareFrom::Hub, 0,
                {"STATE CHANGE : 24->20", "Lost focus!!!", "GotFocus Back after",
                 "Feed Dialog Open and Got Focus Back.", "STATE CHANGE : 20->2"},
                true}),
    [](const ::testing::TestParamInfo<FeedRow>& info) { return std::string(info.param.name); });

} // namespace
