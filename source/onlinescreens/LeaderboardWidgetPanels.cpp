// The hub's middle panel (offline row, friends list or statistics) and its
// animated changes, and the notification strip's rotation of pages.

#include "source/onlinescreens/LeaderboardWidget.h"

#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "source/app/ZorORAre.h"
#include "source/interface/WidgetTransition.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "source/onlinescreens/TurboOfflineWidget.h"

namespace Nuzo {

// The parent pointer is the one test for a change in progress: SwitchSubframe holds requests back
// while it is set, and DetachTransition clears the way by taking the transition off its parent.
bool LeaderboardWidget::TransitionAttached() const { return mTransition->mParent != nullptr; }

void LeaderboardWidget::DetachTransition() {
    // The object itself is kept for the next change; only its place in the widget tree and its two
    // panel pointers are given up.
    if (mTransition->mParent != nullptr) mTransition->mParent->RemoveWidget(mTransition);
    mTransition->mFrom = mTransition->mTo = nullptr;
    mTransition->SetVisible(false);
}

// Goes back to the panel shown before the change. ShowPanel has already altered visibility by
// then, so each panel is set again from mPreviousSubframe. For example, a change from none to the
// list has made mListFrame visible, and here it is hidden again.
void LeaderboardWidget::CancelUnstartedTransition() {
    mSubframe = mRequestedSubframe = mPreviousSubframe;
    DetachTransition();
    const SubframeDisplay shown = mPreviousSubframe;
    const bool list = shown == SUBFRAME_OFFLINE || shown == SUBFRAME_LEADERBOARD;
    mStatsWidget->SetVisible(shown == SUBFRAME_STATS);
    mOfflineWidget->SetVisible(shown == SUBFRAME_OFFLINE);
    mScrollWidget->SetVisible(shown == SUBFRAME_LEADERBOARD);
    // The offline view lies inside the list frame: both show for either list.
    mListFrame->SetVisible(list);
    mLeaderboardFrame->SetVisible(list);
}

void LeaderboardWidget::SwitchSubframe(SubframeDisplay display) {
    mRequestedSubframe = display;
    // During an animation mSubframe already names the target. With statistics flipping in, a
    // request for the list followed by one for statistics ends here, and the recorded request
    // equals the target again, so nothing is left over.
    if (display == mSubframe) return;
    if (TransitionAttached()) {
        // A running animation finishes first; Update then carries out the
        // latest request.
        if (mTransition->HasStarted()) return;
        CancelUnstartedTransition();
        // The request stands: it is what the player asked for last.
        mRequestedSubframe = display;
        // After the cancel mSubframe is the panel shown before. List to statistics and back to the
        // list, all before the animation starts, therefore needs no new animation.
        if (display == mSubframe) return;
    }
    SetDisabled(true);
    mPreviousSubframe = mSubframe;
    // Must be set before ShowPanel: on the way back from statistics that calls
    // SetupNotificationPage, which does nothing while mSubframe is still SUBFRAME_STATS.
    mSubframe = display;
    ShowPanel(mPreviousSubframe, display);
}

// Picks the animation from both ends of the change. Between the two list views only the inner
// widgets are exchanged, to or from statistics the whole leaderboard frame flips, from none it
// slides in, and a target without a panel fades the old one out.
void LeaderboardWidget::ShowPanel(SubframeDisplay from, SubframeDisplay to) {
    const bool landscape = mInterfaceParam != 0 || mGame->mIsLandscape;
    WidgetTransition& t = *mTransition;
    if (to == SUBFRAME_OFFLINE || to == SUBFRAME_LEADERBOARD) {
        if (from == SUBFRAME_OFFLINE && to == SUBFRAME_LEADERBOARD) {
            t.Swap(mOfflineWidget, mScrollWidget, TRANSITION_TYPE_SLIDE_IN_OVER,
                   landscape ? TRANSITION_SUBTYPE_LEFT : TRANSITION_SUBTYPE_TOP, 0.0f, kPanelSeconds);
            return;
        }
        if (from == SUBFRAME_LEADERBOARD && to == SUBFRAME_OFFLINE) {
            t.Swap(mScrollWidget, mOfflineWidget, TRANSITION_TYPE_SLIDE_OUT,
                   landscape ? TRANSITION_SUBTYPE_RIGHT : TRANSITION_SUBTYPE_BOTTOM, 0.0f, kPanelSeconds);
            return;
        }
        // The frame carries the inner view with it here, so the right view must be chosen before
        // the frame starts to move.
        mScrollWidget->SetVisible(to == SUBFRAME_LEADERBOARD);
        mOfflineWidget->SetVisible(to == SUBFRAME_OFFLINE);
        if (from == SUBFRAME_NONE) {
            mListFrame->SetVisible(true);
            t.SlideIn(mLeaderboardFrame, TRANSITION_SUBTYPE_TOP, 0.0f, kPanelSeconds);
            mScrollWidget->FlashIndicators();
        } else if (from == SUBFRAME_STATS) {
            // The strip was reset when statistics came up, so its pages start over from the first,
            // which also restarts the timer if there are several.
            SetupNotificationPage(0);
            mListFrame->SetVisible(true);
            mNotification->SetVisible(true);
            t.Swap(mStatsWidget, mLeaderboardFrame, TRANSITION_TYPE_FLIP, TRANSITION_SUBTYPE_RIGHT, 0.0f,
                   kPanelSeconds);
        }
        return;
    }
    if (to == SUBFRAME_STATS) {
        mNotification->Reset();
        t.Swap(mLeaderboardFrame, mStatsWidget, TRANSITION_TYPE_FLIP, TRANSITION_SUBTYPE_RIGHT, 0.0f, kPanelSeconds);
        return;
    }
    // The cast gives both arms of the choice one pointer type.
    t.FadeOut(from == SUBFRAME_STATS ? static_cast<Widget*>(mStatsWidget) : mLeaderboardFrame, 0.0f, kPanelSeconds);
}

// ---------------------------------------------------------------------------
// Notification pages

void LeaderboardWidget::SetupNotificationRotation(int state) {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    const int lastScore = service.getLastScore();
    const int tournamentStart = service.getTournamentStart();
    mNotification->Reset();
    mNotificationPages.clear();
    // A single page does not rotate, whatever the list before it did.
    mNotificationTimer = 0;
    // The three obstacles are tested in order of precedence and each gives a single page, so a
    // missing connection hides a needed update, and neither scores nor news appear beside them.
    if (!service.isConnected()) {
        mNotificationPages = {PAGE_CONNECT};
    } else if (service.needClientUpdate()) {
        mNotificationPages = {PAGE_CLIENT_UPDATE};
    } else if (service.needSessionHandshake()) {
        mNotificationPages = {PAGE_SERVER_UNREACHABLE};
    } else {
        // The game-over page and the tournament page exclude each other, while news can follow
        // either. After a game with a score of 500 and news waiting, the list is game over, then
        // news, and it rotates; without news the one page stays.
        if (lastScore != 0 && state == kStateHubAfterGame) mNotificationPages.push_back(PAGE_GAME_OVER);
        else if (tournamentStart != 0) mNotificationPages.push_back(PAGE_NEW_TOURNAMENT);
        if (service.hasNews()) mNotificationPages.push_back(PAGE_NEWS);
    }
    // The list is never left empty, so page 0 exists.
    if (mNotificationPages.empty()) mNotificationPages.push_back(PAGE_BLANK);
    SetupNotificationPage(0);
}

void LeaderboardWidget::SetupNotificationPage(int index) {
    // Returning here leaves the timer alone. If it runs out while one of these panels is up it
    // stays at 0, and the rotation rests until a page is set again.
    if (mSubframe == SUBFRAME_OFFLINE || mSubframe == SUBFRAME_STATS) return;
    if (index < 0 || static_cast<size_t>(index) >= mNotificationPages.size()) return;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    mNotificationPage = index;
    switch (mNotificationPages[static_cast<size_t>(index)]) {
    case PAGE_GAME_OVER: mNotification->SetupForGameOver(&service); break;
    case PAGE_NEWS: mNotification->SetupForNews(service.getNewsText()); break;
    case PAGE_NEW_TOURNAMENT: mNotification->SetupForNewTournament(service.getTournamentStart()); break;
    case PAGE_CONNECT:
        mNotification->SetupForNews(L"Connect to Facebook for the full Videzidur Turbo experience!");
        break;
    case PAGE_SERVER_UNREACHABLE:
        mNotification->SetupForWarning(L"Unable to connect to the server.  Tap refresh to try again.");
        break;
    case PAGE_CLIENT_UPDATE: mNotification->SetupForWarning(service.getClientUpdateMessage()); break;
    default: mNotification->SetupBlank(); break;
    }
    // Each page shown starts the wait for the next one; a single page starts none.
    if (mNotificationPages.size() > 1) mNotificationTimer = kPageTicks;
}

void LeaderboardWidget::StepNotificationRotation() {
    // The first test keeps a stopped timer from counting below zero; the page changes on the tick
    // that takes it from 1 to 0.
    if (mNotificationTimer == 0 || --mNotificationTimer != 0) return;
    // Wraps round to the first page: with two pages, page 1 leads to (1 + 1) % 2 = 0.
    const int next = (mNotificationPage + 1) % static_cast<int>(mNotificationPages.size());
    SetupNotificationPage(next);
}

} // namespace Nuzo
