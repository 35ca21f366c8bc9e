// The tour's one-minute mode: the welcome pages and the hub offline with an
// offline game; then against the local servers the hub and its statistics,
// the options, help and server sheet, the main menu logged in, the boost
// menu, the coin store and its thank-you, a rare gem from a friend's link
// through harvest, the boost menu, a game with boosts and share, the star medal, the level-up, the coin
// bonus and the update notice.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "NetText/NetText.h"
#include "platform/store/SandboxStore.h"
#include "source/interface/PodCoinBuyButton.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinProductList.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/CoinStoreShelf.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "source/onlinescreens/TurboLevelUpScreen.h"
#include "source/onlinescreens/TurboRewardScreen.h"
#include "source/screens/HelpScreen.h"
#include "source/screens/MainMenu.h"
#include "source/screens/OptionsDialog.h"
#include "source/screens/PodTurboButton.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/tour/ScreenTourFixture.h"

#include <functional>

namespace ZrTour {
namespace {

using Nuzo::ZorORAre;

constexpr uint64_t kLocalPlayer = 1001;
// Experience of rank r: 125,000 x r x (r + 1).
constexpr uint64_t kRankThreeXp = 125000ULL * 3 * 4;

class OnlineTour : public ScreenTourFixture {
protected:
    void SetUp() override {
        ScreenTourFixture::SetUp();
        mPlatform.store = &mSandbox;
    }
    static Nuzo::LeaderboardWidget& Hub() { return Screen<Nuzo::LeaderboardWidget>(ZorORAre::SLOT_HUB); }
    static int State() { return ZorORAre::Instance()->mCurrentState; }
    void StateStop(int state, const std::string& name) {
        std::vector<int> seen;
        ASSERT_TRUE(FramesUntil([&] {
            if (seen.empty() || seen.back() != State()) seen.push_back(State());
            return State() == state;
        })) << name << " " << ::testing::PrintToString(seen);
        Frames(60);
        Stop(name);
    }
    // The one-minute board of the game playing, once the game has begun.
    Nuzo::CBoardLmx3& Game() {
        Nuzo::CBoardLmx3* board = nullptr;
        EXPECT_TRUE(
            FramesUntil([&] { return (board = dynamic_cast<Nuzo::CBoardLmx3*>(ZorORAre::Instance()->mBoard)); }));
        return *board;
    }
    // The one-minute game just started: its start, its middle with the
    // score given (and whatever else the middle of the game shows, set up
    // by midGame), its options over it, its last hurrah, then its end.
    void PlayGame(const std::string& title, int score,
                  const std::function<void(Nuzo::CBoardLmx3&)>& midGame = nullptr) {
        Nuzo::CBoardLmx3& board = Game();
        Frames(150);
        Stop(title + ": start");
        board.mGameTicks = Nuzo::CBoardLmx3::kClockDelay + board.GameSeconds() * 50;
        board.mScore = score;
        if (midGame) midGame(board);
        Frames(60);
        Stop(title + ": playing");
        Enter(Nuzo::kStateTurboOptionsOverGame);
        Stop(title + ": options over the game");
        Screen<Nuzo::OptionsDialog>(ZorORAre::SLOT_TURBO_OPTIONS).ButtonDepress(Nuzo::OptionsDialog::BUTTON_BACK);
        EXPECT_TRUE(FramesUntil([] { return ZorORAre::Instance()->mCurrentState == Nuzo::kStatePlaying; }));
        board.mGameTicks = Nuzo::CBoardLmx3::kClockDelay + board.GameSeconds() * 100 - 10;
        Frames(60);
        Stop(title + ": last hurrah");
    }
    static void PressPlay() {
        Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU).ButtonDepress(Nuzo::CBoostBuyMenu::BUTTON_PLAY);
    }
    Nuzo::SandboxStore mSandbox{""};
};

TEST_F(OnlineTour, WelcomePagesAndTheHubOffline) {
    Nuzo::SetOnlinePlatform(nullptr);
    Loaded(false);
    Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).ButtonDepress(Nuzo::MainMenu::BUTTON_TURBO);
    ASSERT_TRUE(FramesUntil([] { return State() == Nuzo::kStateTurboTutorialFirst; }));
    Frames(30);
    auto& help = Screen<Nuzo::HelpScreen>(ZorORAre::SLOT_HELP);
    for (size_t i = 0; i < help.mPanels.size(); ++i) {
        help.AnimatePanel(static_cast<int>(i));
        Frames(140);
        Stop("welcome: panel " + std::to_string(help.mPanels[i]));
    }
    help.ButtonDepress(0);
    ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr; }));
    Frames(40);
    Stop("no network sheet");
    Answer(ZorORAre::kButtonDanger);
    StateStop(Nuzo::kStateHub, "hub offline");
    Hub().StartGame();
    PlayGame("offline game", 23450);
    StateStop(Nuzo::kStateHubAfterGame, "hub offline after a game");
}

TEST_F(OnlineTour, TheHubBoostsCoinStoreAndHelp) {
    mServer.World().Update(kLocalPlayer, [](ZrFake::FakePlayer& p) {
        p.weeklyScore = 234567;
        p.pastScores = {123456, 234567};
        p.xp = kRankThreeXp;
    });
    ZorORAre& app = LoggedIn();
    Enter(Nuzo::kStateHub);
    ASSERT_TRUE(FramesUntil([&] { return app.mFacebookInterface->getLeaderboardSize() == 3 && !Hub().mDisabled; }));
    Frames(60);
    Stop("hub");
    Hub().DialogButtonDepress(Nuzo::LeaderboardWidget::DIALOG_FRIENDS_LIST, 0);
    Frames(60);
    Stop("hub: statistics");
    Hub().mStatsWidget->mMainScroll->ScrollToPoint(Nuzo::TPoint<int>(309, 0), false);
    Frames(30);
    Stop("hub: statistics, weekly chart");
    Hub().DialogButtonDepress(Nuzo::LeaderboardWidget::DIALOG_FRIENDS_LIST, 1);
    Frames(60);
    Hub().mStatsWidget->mMainScroll->ScrollToPoint(Nuzo::TPoint<int>(309, 0), false);
    Frames(30);
    Stop("hub: a friend's statistics, weekly chart");

    Enter(Nuzo::kStateTurboOptionsFromHub);
    Stop("one-minute options");
    Screen<Nuzo::OptionsDialog>(ZorORAre::SLOT_TURBO_OPTIONS).TouchServerChangeGesture();
    Frames(40);
    if (TopDialog() != nullptr) {
        Stop("server selection");
        TopDialog()->Dismiss();
        Frames(40);
    }
    Enter(Nuzo::kStateTurboHelpFromHub);
    Frames(105);
    Stop("one-minute help");

    // Logged in, the main menu's one-minute button shows the player's picture.
    Enter(Nuzo::kStateMainMenu);
    ASSERT_TRUE(FramesUntil(
        [] { return Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).mTurboButton->mPicture != nullptr; }));
    Frames(30);
    Stop("main menu, logged in");

    Enter(Nuzo::kStateHub);
    Enter(Nuzo::kStateBoostMenu);
    Stop("boost menu");
    auto& menu = Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU);
    menu.ButtonDepress(1);
    menu.ButtonDepress(3);
    Frames(60);
    Stop("boost menu: two boosts chosen");

    Enter(Nuzo::kStateCoinStoreFromBoosts);
    auto& store = Screen<Nuzo::CoinStore>(ZorORAre::SLOT_COIN_STORE);
    ASSERT_TRUE(FramesUntil([&] { return store.mReady && !store.mCoinShelf->mProductList->mRows.empty(); }));
    Frames(30);
    Stop("coin store");
    store.ButtonDepress(store.mCoinShelf->mProductList->mRows[1]->mBuyButton->mId);
    StateStop(Nuzo::kStateThankYou, "thank you");
}

TEST_F(OnlineTour, ARareGemFromAFriendThroughItsGame) {
    ZorORAre& app = LoggedIn();
    Enter(Nuzo::kStateHub);
    const std::string link =
        "zororare://" +
        Nuzo::PercentEncode(R"({"action":"rare_gem","rare_gem":"Darozidir","user_id":1002,"success":true})");
    ::NuzoAppBridge_HandleOpenURLRequest(link.c_str());
    Hub().StartGame();
    StateStop(Nuzo::kStateHarvest, "rare gem: harvest");
    Screen<Nuzo::RaregemHarvest>(ZorORAre::SLOT_HARVEST)
        .mDisplay->ButtonDepress(Nuzo::RareGemHarvestDisplay::BUTTON_HARVEST);
    StateStop(Nuzo::kStateBoostMenu, "boost menu: Darozidir owned");
    auto& menu = Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU);
    for (int boost : {0, 1, 2}) menu.ButtonDepress(boost);
    Frames(60);
    Stop("boost menu: Darozidir and three boosts chosen");
    PressPlay();
    // Midway the badges show boosts with charges used in earlier games:
    // Mystery with one of three left, Detonate with two.
    PlayGame("game with Darozidir and three boosts", 23450, [](Nuzo::CBoardLmx3& board) {
        board.mBoostCharges[0] = 1;
        board.mBoostCharges[1] = 2;
    });
    StateStop(Nuzo::kStateShareRareGem, "rare gem: share");
    (void)app;
}

TEST_F(OnlineTour, StarMedalLevelUpCoinBonusAndUpdateNotice) {
    // A game's result whose points earn the first medal and take the player
    // past rank 3.
    mServer.World().Update(kLocalPlayer, [](ZrFake::FakePlayer& p) { p.xp = 125000ULL * 4 * 5 - 1000; });
    ZorORAre& app = LoggedIn();
    Enter(Nuzo::kStateHub);
    // The medal comes over the game just ended, the board already in view.
    Enter(Nuzo::kStatePlaying);
    Frames(120);
    app.mFacebookInterface->endGame(60000, 10, true, nullptr);
    app.GotoLeaderboardOverGame();
    StateStop(Nuzo::kStateMedal, "star medal");
    Screen<Nuzo::TurboRewardScreen>(ZorORAre::SLOT_REWARD).ButtonDepress(1);
    // The hub shows the level-up once the score report has come back.
    ASSERT_TRUE(FramesUntil([&] {
        const std::vector<std::string> actions = mServer.ActionsReceived();
        return std::count(actions.begin(), actions.end(), "report_score") == 1 &&
               app.mFacebookInterface->getStatus() == Nuzo::FB_SYNCHRONIZED;
    }));
    Enter(Nuzo::kStateHubAfterGame);
    StateStop(Nuzo::kStateLevelUp, "level up");
    Screen<Nuzo::TurboLevelUpScreen>(ZorORAre::SLOT_LEVEL_UP).ButtonDepress(Nuzo::TurboLevelUpScreen::kNextButtonId);
    StateStop(Nuzo::kStateHubAfterGame, "hub after the game");

    // The server grants a coin bonus: it shows at the next entry.
    mServer.Script("action=get_configuration",
                   ZrFake::JsonReply(200, R"({"result":"success","coin_bonus":{"coins":1500,)"
                                          R"("message":"Thanks for playing every day this week!"}})"));
    app.mFacebookInterface->refreshAll();
    ASSERT_TRUE(FramesUntil([&] { return app.mFacebookInterface->hasCoinAward(); }));
    Enter(Nuzo::kStateMainMenu);
    Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).ButtonDepress(Nuzo::MainMenu::BUTTON_TURBO);
    StateStop(Nuzo::kStateCoinAward, "coin bonus");

    // The server asks for a newer client.
    mServer.Script("action=get_leaderboard",
                   ZrFake::JsonReply(200, R"({"result":"upgrade","reason":"old","message":"Please update"})"));
    app.mFacebookInterface->refresh();
    ASSERT_TRUE(FramesUntil([&] { return app.mFacebookInterface->needClientUpdate(); }));
    Enter(Nuzo::kStateMainMenu);
    Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).ButtonDepress(Nuzo::MainMenu::BUTTON_TURBO);
    StateStop(Nuzo::kStateClientUpdate, "update available");
}

} // namespace
} // namespace ZrTour
