// The online hub in the running application: which notification pages it
// rotates and when, where PLAY leads, how it answers the service's events,
// when it listens, the coin counter's way into the store, and the
// no-network sheet through real touches.

#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodButton.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/NetworkStatusWidget.h"
#include "source/onlinescreens/NoNetworkDialog.h"
#include "source/onlinescreens/NoServerWords.h"
#include "source/interface/LabelWidget.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/onlinescreens/HubFixture.h"

namespace {

using Nuzo::LeaderboardWidget;
using Nuzo::ZorORAre;

class HubTest : public ZrTest::HubFixture {};

// Each row fills the service and then has the one hub rebuild its pages, so what a call leaves in
// the hub is still there for the next row. The order of the rows matters for this reason: the
// fifth row repeats the 5000 points of the fourth, and now the tournament is shown in place of the
// score.
TEST_F(HubTest, TheRotationHoldsThePagesTheServiceCallsFor) {
    struct Row {
        const char* name;
        // These three outrank the pages below them, in this order. The first row has an update and
        // a handshake waiting too, yet gives the connect page alone; the second owes a handshake
        // as well, yet gives the update page alone.
        bool connected, clientUpdate, handshake;
        int lastScore, state, tournament;
        const wchar_t* news;
        std::vector<int> pages;
    } rows[] = {
        {"not connected: connect only", false, true, true, 5000, 20, 99, L"news", {LeaderboardWidget::PAGE_CONNECT}},
        {"client update first", true, true, true, 5000, 20, 99, L"news", {LeaderboardWidget::PAGE_CLIENT_UPDATE}},
        {"handshake owed", true, false, true, 5000, 20, 99, L"", {LeaderboardWidget::PAGE_SERVER_UNREACHABLE}},
        {"after a game: its score, then news", true, false, false, 5000, 20, 99, L"news",
         {LeaderboardWidget::PAGE_GAME_OVER, LeaderboardWidget::PAGE_NEWS}},
        {"same score, entered from the menu: the tournament", true, false, false, 5000, 19, 99, L"",
         {LeaderboardWidget::PAGE_NEW_TOURNAMENT}},
        {"no score, no tournament, news", true, false, false, 0, 20, 0, L"news", {LeaderboardWidget::PAGE_NEWS}},
        {"nothing at all: blank", true, false, false, 0, 19, 0, L"", {LeaderboardWidget::PAGE_BLANK}},
    };
    Loaded();
    LeaderboardWidget& hub = Hub();
    for (const Row& row : rows) {
        mService->connected = row.connected;
        mService->clientUpdate = row.clientUpdate;
        mService->needHandshake = row.handshake;
        mService->lastScore = row.lastScore;
        mService->tournamentStart = row.tournament;
        mService->news = row.news;
        // Called directly with the state, so no transition has to run. The service must be filled
        // before this call, which reads it to choose the pages.
        hub.SetupNotificationRotation(row.state);
        EXPECT_EQ(hub.mNotificationPages, row.pages) << row.name;
        // A single page has nothing to turn to, so its timer stays at 0. Of these rows the fourth
        // alone, with score and news, starts the timer at kPageTicks.
        EXPECT_EQ(hub.mNotificationTimer, row.pages.size() > 1 ? LeaderboardWidget::kPageTicks : 0) << row.name;
    }
}

TEST_F(HubTest, TwoPagesFlipEverySevenSecondsAndWrap) {
    ZorORAre& app = Loaded();
    FakeWeek();
    // Tournament and news are both set before the hub is entered, so that the rotation made on the
    // way in has two pages to turn between.
    mService->tournamentStart = 1700000000;
    mService->news = L"Double coins this weekend.";
    Enter(Nuzo::kStateHub);
    LeaderboardWidget& hub = Hub();
    ASSERT_EQ(hub.mNotificationPages.size(), 2u);
    Nuzo::TurboNotificationWidget& strip = *hub.mNotification;
    EXPECT_EQ(hub.mNotificationPage, 0);
    // Read from the hub instead of taken as kPageTicks, because entering the hub may already have
    // used up some of the first page's time.
    const int left = hub.mNotificationTimer;
    ASSERT_GT(left, 0);
    for (int tick = 0; tick < left; ++tick) hub.Update();
    EXPECT_EQ(hub.mNotificationPage, 1);
    EXPECT_TRUE(strip.IsFlipping()) << "the page change animates";
    EXPECT_FALSE(strip.mText->mVisible) << "only the two cached pages move";
    // The flip draws from its render targets on Mesa: the strip's pixels
    // change while the old page leaves.
    Frame();
    // Taken while the flip is still running; the loop below ends it. Reading the frame any later
    // would compare two pictures of the strip at rest.
    Nuzo::CapturedFrame during = mPlatform->View().ReadFrame();
    for (int tick = 0; tick < Nuzo::TurboNotificationWidget::kFlipTicks; ++tick) strip.Update();
    EXPECT_FALSE(strip.IsFlipping());
    EXPECT_TRUE(strip.mText->mVisible);
    Frame();
    Nuzo::CapturedFrame after = mPlatform->View().ReadFrame();
    // FirstDifference gives an empty text for frames that match, so here a difference is what
    // passes.
    EXPECT_NE(ZrTest::GoldenPng::FirstDifference(during, after, 8), "") << "the flip was drawn";
    // The frames drawn above may have used a few ticks of the second page, so a full kPageTicks is
    // enough to reach the next turn and too short for another one after it. From page 1 of 0 and 1
    // that turn must lead to 0.
    for (int tick = 0; tick < LeaderboardWidget::kPageTicks; ++tick) hub.Update();
    EXPECT_EQ(hub.mNotificationPage, 0) << "wraps to the first page";
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
}

// PLAY is pressed by a touch on the screen, so the button's place and the way through the widgets
// are tested along with the choice of the next state.
TEST_F(HubTest, PlayLeadsByTheBoostShopAndTheRareGem) {
    struct Row {
        const char* name;
        bool shopOpen, harvestable;
        int state;
    } rows[] = {
        {"shop closed: the game at once", false, false, Nuzo::kStatePlaying},
        {"shop open: the boost menu", true, false, 34},
        {"shop open with a harvestable rare gem: the harvest", true, true, 42},
    };
    ZorORAre& app = Loaded();
    for (const Row& row : rows) {
        FakeWeek();
        mService->boostShopOpen = row.shopOpen;
        mService->harvestable = row.harvestable;
        // Cleared in each round, so that the one-minute mode found below was set on this round's
        // way into the game and is not left over from before.
        app.mGameMode = 0;
        Enter(Nuzo::kStateHub);
        Tap(145, 409);
        Settle();
        EXPECT_EQ(app.mCurrentState, row.state) << row.name;
        // The other two rows stop at a screen before the game, so the mode is checked just where
        // the game itself has started.
        if (row.state == Nuzo::kStatePlaying) {
            EXPECT_EQ(app.mGameMode, ZorORAre::kModeOneMinute) << row.name;
        }
    }
}

TEST_F(HubTest, ServiceEventsMoveThePanelAndOpenTheLevelUpOnce) {
    ZorORAre& app = Loaded();
    FakeWeek();
    Enter(Nuzo::kStateHub);
    LeaderboardWidget& hub = Hub();
    EXPECT_EQ(hub.mSubframe, LeaderboardWidget::SUBFRAME_LEADERBOARD);
    // The test speaks for the service here: it calls the hub's listener method itself and leaves
    // the service's own status as it is. The hub notes the wanted panel at once, while mSubframe
    // follows during the frames below.
    hub.facebookStatus(Nuzo::FB_OFFLINE);
    EXPECT_EQ(hub.mRequestedSubframe, LeaderboardWidget::SUBFRAME_OFFLINE);
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(hub.mSubframe, LeaderboardWidget::SUBFRAME_OFFLINE);
    hub.facebookStatus(Nuzo::FB_SYNCHRONIZED);
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(hub.mSubframe, LeaderboardWidget::SUBFRAME_LEADERBOARD);

    mService->leveledUp = true;
    mService->status = Nuzo::FB_UPDATING;
    // A change of the coin balance is the moment at which the hub looks at the level-up flag.
    // While the service is still updating, the hub must leave the flag set, or the level-up would
    // be lost.
    hub.coinBalanceChanged(250);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub) << "not synchronised: no level-up yet";
    EXPECT_TRUE(mService->leveledUp) << "the flag waits for the next change";
    mService->status = Nuzo::FB_SYNCHRONIZED;
    hub.coinBalanceChanged(300);
    // No frame runs between the event and this check, so the state has to change within the call.
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLevelUp);
    // The hub clears the flag when it opens the screen; left set, it would open the screen again
    // at the next balance change.
    EXPECT_FALSE(mService->leveledUp);
    EXPECT_EQ(hub.mCoinsCounter->mDisplayedCoins, 300) << "the hub's counter takes the balance at once";
}

// Friends' pictures arrive while the hub is in use: one coming keeps the
// rows, and a touch held on a friend's row still opens the friend's
// statistics; a new leaderboard rebuilds the rows, and the touch is gone
// with its row.
TEST_F(HubTest, APictureComingKeepsATouchHeldOnARow) {
    struct Case {
        const char* what;
        int index;         // the entry the service names, -1 the whole board
        bool friendAdded;
        bool statsOpen;
    } cases[] = {{"a picture", 2, false, true}, {"a new leaderboard", -1, true, false}};
    Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWeek();
        Enter(Nuzo::kStateHub);
        LeaderboardWidget& hub = Hub();
        // A finger down on the third row, and up again at the same place
        // (the widgets make a touch's point their own on the way).
        auto finger = [] {
            Nuzo::_Touch touch;
            touch.mX = touch.mPrevX = 160;
            touch.mY = touch.mPrevY = 200;
            touch.mTapCount = 1;
            return touch;
        };
        // Two touches, because the first comes back with its point changed. Sending it again as
        // the lift would end the touch at another place than 160, 200.
        Nuzo::_Touch down = finger(), up = finger();
        ::NuzoAppBridge_TouchBegan(&down);
        // The new friend joins the list before the hub is told, so that the rows are rebuilt from
        // the longer list.
        if (c.friendAdded) mService->rows.push_back({L"Newcomer", 5});
        // Sent between finger down and finger up, which is the point of the test: index 2 must
        // leave the touched row in place, while -1 replaces it and drops its touch.
        hub.facebookLeaderboardUpdate(c.index);
        ::NuzoAppBridge_TouchEnded(&up);
        // The requested panel is checked, not the shown one, since no frame has run since the
        // finger was lifted.
        EXPECT_EQ(hub.mRequestedSubframe == LeaderboardWidget::SUBFRAME_STATS, c.statsOpen);
        // Leaving the hub ends the round, so that the statistics asked for in the first case do
        // not count as opened in the second.
        Nuzo::ZorORAre::Instance()->GotoInterfaceState(Nuzo::kStateMainMenu);
        Settle();
    }
}

TEST_F(HubTest, TheHubListensOnlyWhileOneOfItsStatesIsCurrent) {
    ZorORAre& app = Loaded();
    LeaderboardWidget& hub = Hub();
    // Tells whether the hub is listening, and checks on each call that its three registrations
    // agree. One left behind or forgotten fails here, whichever state is being looked at.
    auto listens = [&] {
        const bool boost = std::find(mService->boostListeners.begin(), mService->boostListeners.end(),
                                     static_cast<Nuzo::BoostListener*>(&hub)) != mService->boostListeners.end();
        const bool store = std::find(mStore->listeners.begin(), mStore->listeners.end(),
                                     static_cast<Nuzo::CoinStoreListener*>(&hub)) != mStore->listeners.end();
        const bool social = mService->Hears(&hub);
        EXPECT_EQ(boost, social);
        EXPECT_EQ(store, social);
        return social;
    };
    EXPECT_FALSE(listens()) << "the main menu";
    for (int state : {Nuzo::kStateHub, Nuzo::kStateHubAfterGame}) {
        Enter(state);
        EXPECT_TRUE(listens()) << state;
    }
    Enter(Nuzo::kStateTurboOptionsFromHub);
    EXPECT_FALSE(listens()) << "the one-minute options over nothing";
    Enter(Nuzo::kStateHub);
    // Unlike the Enter calls above, this is not followed by a wait, so the next line looks at the
    // hub while the transition is still under way. The hub has to stop listening when it is told
    // to leave, not when it is gone.
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    EXPECT_FALSE(listens()) << "already while leaving";
}

TEST_F(HubTest, TheCoinCounterOpensTheStoreOnlyWhenEveryCheckPasses) {
    // The first row passes every check and each later row fails exactly one, so a refusal can come
    // from that check alone. The last two fail different checks but share one message.
    struct Row {
        const char* name;
        bool connected, reachable, available, canPurchase;
        Nuzo::FacebookStatus status;
        const wchar_t* refusal;  // null: the store opens
    } rows[] = {
        {"all pass", true, true, true, true, Nuzo::FB_SYNCHRONIZED, nullptr},
        {"logged out", false, true, true, true, Nuzo::FB_SYNCHRONIZED,
         L"Please log in to Facebook to access the Coin Store."},
        {"no network", true, false, true, true, Nuzo::FB_SYNCHRONIZED,
         L"A network connection is not available.  A connection is required to purchase Coins."},
        {"purchases off", true, true, true, false, Nuzo::FB_SYNCHRONIZED,
         L"You are not allowed to make purchases in iTunes on this device. Please check your device settings and "
         L"try again."},
        {"no products", true, true, false, true, Nuzo::FB_SYNCHRONIZED,
         L"Unable to retrieve information from the server. Please refresh and try again."},
        {"not synchronised", true, true, true, true, Nuzo::FB_UPDATING,
         L"Unable to retrieve information from the server. Please refresh and try again."},
    };
    ZorORAre& app = Loaded();
    for (const Row& row : rows) {
        FakeWeek();
        Enter(Nuzo::kStateHub);
        // The row's values are set after the hub has been entered, so that every round enters it
        // in the same condition and the failing check is met by the press on the counter.
        mService->connected = row.connected;
        mService->reachable = row.reachable;
        mService->status = row.status;
        mStore->available = row.available;
        mStore->canPurchase = row.canPurchase;
        Hub().ButtonDepress(LeaderboardWidget::BUTTON_COINS);
        if (row.refusal == nullptr) {
            Settle();
            EXPECT_EQ(app.mCurrentState, Nuzo::kStateCoinStoreFromHub) << row.name;
            continue;
        }
        Nuzo::ActionSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr) << row.name;
        EXPECT_EQ(sheet->mDialogId, LeaderboardWidget::SHEET_COIN_STORE) << row.name;
        EXPECT_EQ(sheet->mMessage, row.refusal) << row.name;
        // Taken away without its slide, so that the next round's OpenSheet cannot find this
        // round's sheet.
        app.DismissOpenDialogsAtOnce();
    }
}

// FakeWeek is not called here, so the service stays without a network and PLAY brings up the
// sheet.
TEST_F(HubTest, NoNetworkOffersOfflinePlayOnceThroughRealTouches) {
    ZorORAre& app = Loaded();
    Enter(Nuzo::kStateHub);
    Tap(145, 409);
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(dynamic_cast<Nuzo::NoNetworkDialog*>(sheet), nullptr) << "no network: the sheet";
    // The sheet slides in, and its buttons are at their final places only afterwards; the tap at
    // 160, 289 needs PLAY OFFLINE to be there.
    SheetUp();
    Tap(160, 289);  // PLAY OFFLINE
    Settle();
    // Stops as soon as the game is on, and after 30 frames at the latest, so that a game that
    // never starts fails the check below instead of hanging the test.
    for (int frame = 0; frame < 30 && app.mCurrentState != Nuzo::kStatePlaying; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    Enter(Nuzo::kStateHub);
    Tap(145, 409);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying) << "shown once: straight into the game";
}

// The hub's service with the game server the test sets (none at first).
class ServedHubService : public ZrTest::HubTestService {
public:
    // The hub and the way into the mode choose their words by this answer, so changing the field
    // between rounds is enough to switch them.
    std::string getCurrentServer() override { return server; }
    std::string server;
};

// Without a network the way into the mode, the hub's bar and its first
// offline game say so; with no game server set they say that instead.
TEST_F(HubTest, WithNoServerSetTheModeSaysSoRatherThanThatTheNetworkIsUnavailable) {
    struct Row {
        const char* name;
        bool serverSet;
        const wchar_t* sheet;
        const wchar_t* bar;
        const wchar_t* dialog;
    };
    // The network is out of reach in both rows; the server's address is the one thing that
    // differs, so the different words must come from it.
    const Row rows[] = {
        {"no server set", false, Nuzo::kNoServerSheetText, L"No game server set", Nuzo::kNoServerDialogText},
        {"a server out of reach", true,
         L"A network connection is not available.  You can still play Turbo offline, but a connection is required to "
         L"log in to Facebook and share scores with friends on the leaderboard.",
         L"Network unavailable",
         L"No internet connection detected.  Some features are unavailable without internet connectivity.  Please "
         L"check your connection."},
    };
    auto* service = new ServedHubService();
    ZorORAre& app = LoadedWith(service);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service->server = row.serverSet ? "http://127.0.0.1:8787/lmx/mobile/" : "";
        // An owed handshake makes GotoLeaderboard answer with the sheet. It is cleared again
        // below, before the hub is entered for its bar and its PLAY button.
        service->needHandshake = true;
        app.GotoLeaderboard();
        Nuzo::ActionSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->mMessage, row.sheet);
        app.DismissOpenDialogsAtOnce();
        service->needHandshake = false;
        Enter(Nuzo::kStateHub);
        EXPECT_EQ(Hub().mNetworkStatus->mLabel->mText, row.bar);
        Hub().ButtonDepress(LeaderboardWidget::BUTTON_PLAY);
        sheet = OpenSheet();
        ASSERT_NE(dynamic_cast<Nuzo::NoNetworkDialog*>(sheet), nullptr);
        EXPECT_EQ(sheet->mMessage, row.dialog);
        app.DismissOpenDialogsAtOnce();
        // The hub offers this sheet once and then goes straight into the game. Without the reset,
        // PLAY in the second row would open no sheet and the cast above would give null.
        Hub().mNoNetworkShown = false;
    }
}

// A hub stand-in that counts the sheet's reports.
class ResultLog : public Nuzo::DialogListener {
public:
    // Keeps every button in the order reported, without the dialog's id, so a second report shows
    // up as a second entry.
    void DialogButtonDepress(int, int button) override { results.push_back(button); }
    std::vector<int> results;
};

TEST_F(HubTest, TheNoNetworkSheetReportsOneResultWhateverTheRetrySees) {
    ZorORAre& app = Loaded();
    struct Row {
        const char* name;
        bool cancel;        // CANCEL pressed during the retry
        int networkAfter;   // ticks into the retry when the network returns, -1 never
        std::vector<int> results;
    } rows[] = {
        {"network back after two seconds", false, 200, {Nuzo::NoNetworkDialog::RESULT_CONNECTED}},
        {"cancelled, network back while it slides away", true, 5, {Nuzo::NoNetworkDialog::RESULT_CANCEL}},
        {"no network: the first message comes back", false, -1, {}},
    };
    for (const Row& row : rows) {
        mService->reachable = false;
        // The connection manager has to be updated after the service changes, or it would go on
        // with what it saw before: the first two rows end with the network back.
        app.mConnectionManager->Update();
        ResultLog log;
        auto* dialog = new Nuzo::NoNetworkDialog(49, &log, &app, true);
        // The sheet must outlive its dismissal, because its fields are read afterwards and the
        // test deletes it itself at the end of the round. Deleting itself as well would free it
        // twice.
        dialog->mDeleteOnDismiss = false;
        dialog->SetText(L"No internet connection detected.");
        dialog->Present();
        // Lets the sheet finish sliding in before a button is pressed.
        for (int tick = 0; tick < Nuzo::ActionSheet::kSlideTicks; ++tick) dialog->Update();
        dialog->ButtonDepress(Nuzo::NoNetworkDialog::RESULT_RETRY);
        EXPECT_TRUE(dialog->mRetrying) << row.name;
        if (row.cancel) dialog->ButtonDepress(Nuzo::NoNetworkDialog::RESULT_CANCEL);
        // The 600 ticks run well past each row's event. In the first row the network returns at
        // tick 200, two seconds in, and the remaining ticks would show a second report; in the
        // last row they let the retry run out.
        for (int tick = 0; tick < 600; ++tick) {
            // Ticks count from 0, so -1 never matches and the network stays away.
            if (tick == row.networkAfter) {
                mService->reachable = true;
                app.mConnectionManager->Update();
            }
            dialog->Update();
        }
        // The whole list is compared, so a missing, wrong or repeated result fails. In the second
        // row the network returns at tick 5, after CANCEL, and must add no RESULT_CONNECTED.
        EXPECT_EQ(log.results, row.results) << row.name;
        if (row.networkAfter < 0) {
            EXPECT_FALSE(dialog->mRetrying) << row.name;
            EXPECT_TRUE(dialog->mButtons[0]->mVisible) << row.name << ": PLAY OFFLINE again";
            // With no result reported, this sheet is still up, so it is dismissed before it is
            // deleted.
            dialog->Dismiss();
        }
        delete dialog;
    }
}

} // namespace
