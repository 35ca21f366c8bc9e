/*
 * Builds the hub's widget tree once, then lays it out again at each SetupForState and animates it
 * in and out. The middle panel is chosen through SwitchSubframe: mRequestedSubframe holds the
 * panel wanted, and Update starts a waiting change once the running transition ends. Update also
 * steps the notification strip and reports connection errors. The backdrop is loaded on the first
 * setup after construction or after the hub was left, and its fade follows the same transaction
 * timer as the screen's entry and exit.
 */
#include "source/onlinescreens/LeaderboardWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/interface/WidgetTransition.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/NetworkStatusWidget.h"
#include "source/onlinescreens/OnlineListening.h"
#include "source/onlinescreens/OnlineScreenConstants.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "source/onlinescreens/TurboOfflineWidget.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kListFrameHeight = 291;
constexpr int kListDarkAlpha = 167;

PodSpecialButton* HubButton(int id, Image* icon, Image* pressed, ButtonListener* listener) {
    // Position and size are left to LayOut, which takes the size from the unpressed image.
    return new PodSpecialButton(id, 0, 0, icon, pressed, nullptr, listener, false, nullptr, true);
}

// The pointer must have been passed as a LeaderboardWidget, as SetupForState does: the class has
// several bases, and a base pointer turned into void* could hold another address.
void PrepareLevelImagesStub(void* hub) { static_cast<LeaderboardWidget*>(hub)->PrepareBackgroundImage(); }

} // namespace

LeaderboardWidget::LeaderboardWidget(ZorORAre* app) : OnlineListeningScreen(app), mGame(app) {
    BuildWidgetTree();
    // The service's and store's events reach into the child widgets without null checks, so the
    // tree has to exist before listening starts.
    ListenWhileShown(this, this, this);
}

// BuildWidgetTree does not add mTransition to the tree, so it is detached and deleted here by
// itself, before the tree is taken down.
LeaderboardWidget::~LeaderboardWidget() {
    DetachTransition();
    delete mTransition;
    RemoveAllWidgets(true, true);
    StopListening();
}

// The nesting decides what moves together: mLeaderboardFrame holds the status bar and mListFrame,
// and mListFrame holds the strip, the offline view and the scrolling list. The buttons, the
// statistics panel and the coin counter hang directly on the hub.
void LeaderboardWidget::BuildWidgetTree() {
    FacebookInterface* service = mGame->mFacebookInterface.get();
    mPlayButton = HubButton(BUTTON_PLAY, IMAGE_PLAY_UNSELECTED, IMAGE_PLAY_SELECTED, this);
    mBackButton = HubButton(BUTTON_BACK, IMAGE_BACK_BUTTON_UNSELECTED, IMAGE_BACK_BUTTON_SELECTED, this);
    mInfoButton = HubButton(BUTTON_INFO, IMAGE_INFO_BUTTON_UNSELECTED, IMAGE_INFO_BUTTON_SELECTED, this);
    for (Widget* button : {mPlayButton, mBackButton, mInfoButton}) AddWidget(button);
    mStatsWidget = new StatsWidget(mGame, DIALOG_STATS, this);
    AddWidget(mStatsWidget);
    mLeaderboardFrame = new Widget();
    AddWidget(mLeaderboardFrame);
    mCoinsCounter = new CoinsCounter(BUTTON_COINS, true, false, false, service, this);
    AddWidget(mCoinsCounter);
    mNetworkStatus = new NetworkStatusWidget(BUTTON_REFRESH, this);
    mLeaderboardFrame->AddWidget(mNetworkStatus);
    mListFrame = new Widget();
    mLeaderboardFrame->AddWidget(mListFrame);
    mNotification = new TurboNotificationWidget(BUTTON_MEDAL, IMAGE_LEADERBOARD_MESSAGE_SIDE,
                                                IMAGE_LEADERBOARD_MESSAGE_FILL, this);
    mListFrame->AddWidget(mNotification);
    mOfflineWidget = new TurboOfflineWidget(mGame);
    mListFrame->AddWidget(mOfflineWidget);
    mScrollWidget = new ScrollWidget();
    mScrollWidget->EnableIndicators(IMAGE_SCROLL_INDICATOR);
    mListFrame->AddWidget(mScrollWidget);
    mLeaderboardList = new LeaderboardListWidget(mGame, DIALOG_FRIENDS_LIST, this);
    mScrollWidget->AddWidget(mLeaderboardList);
    mTransition = new WidgetTransition();
    mTransition->SetVisible(false);
}

// ---------------------------------------------------------------------------
// Layout

void LeaderboardWidget::LayOut(int state, int landscape) {
    const bool portrait = landscape == 0;
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    auto place = [](PodSpecialButton* button, int x, int y) {
        // A missing image gives a button of size 0 by 0 instead of a null access.
        button->Resize(x, y, WidthOf(button->mButtonImage), HeightOf(button->mButtonImage));
    };
    place(mPlayButton, portrait ? 85 : 323, portrait ? 385 : 170);
    place(mBackButton, portrait ? 0 : 320, portrait ? 436 : 277);
    place(mInfoButton, portrait ? 260 : 420, portrait ? 436 : 277);
    mStatsWidget->Move(portrait ? 4 : 6, 4);
    mCoinsCounter->SetupForState(state, 1, landscape);
    mLeaderboardFrame->Resize(0, 0, 320, kListFrameHeight + mNetworkStatus->mHeight + mCoinsCounter->mHeight);
    mNetworkStatus->Move(0, kListFrameHeight);
    mListFrame->Resize(0, 0, 320, kListFrameHeight);
    mNotification->Move(0, 0);
    // The offline view and the list share the area below the strip: a strip 60 high leaves them
    // 291 - 60 = 231.
    const int listTop = mNotification->mY + mNotification->mHeight;
    mOfflineWidget->Resize(0, listTop, 320, kListFrameHeight - listTop);
    mScrollWidget->Resize(0, listTop, 320, kListFrameHeight - listTop);
    LayOutList();
    mNetworkStatus->MatchConnectionState(false);
    if (ViralSharingManager* sharing = ZorORAre::GetViralSharingManager()) sharing->ClearRareGemUsedInGame();
}

void LeaderboardWidget::LayOutList() {
    ScrollWidget& scroll = *mScrollWidget;
    scroll.SetIndicatorsInsets(Insets(2, 2, 4, 2));
    scroll.SetColor(0, Color(0, 0, 0, kListDarkAlpha));
    scroll.EnableBackgroundFill(true);
    if (Image* top = IMAGE_LEADERBOARD_LIST_TOP_OV) scroll.AddOverlayImage(top, TPoint<int>(0, 0));
    // Placed from the scroll widget's height, so LayOut must resize it first: 231 high with an
    // image of 10 gives y 221.
    if (Image* bottom = IMAGE_LEADERBOARD_LIST_BOTTOM_OV)
        scroll.AddOverlayImage(bottom, TPoint<int>(0, scroll.mHeight - bottom->GetHeight()));
    scroll.EnableOverlays(true);
    mLeaderboardList->RefreshList();
    // The rows must be rebuilt before the scroll widget is told of the new size, and both come
    // before the scrolling below, which uses a row's rectangle.
    scroll.ClientSizeChanged();
    const int rank = mGame->mFacebookInterface->getLeaderboardRank();
    // A negative rank means there is no player's row to scroll to; the rows are also empty when
    // the row image is missing.
    if (rank < 0 || mLeaderboardList->mRows.empty()) return;
    // The row above the player's, kept inside the list: rank 5 gives row 4, rank 0 gives row 0,
    // and a rank past the end gives the last row.
    const int shown = std::min<int>(rank - 1 > 0 ? rank - 1 : 0, static_cast<int>(mLeaderboardList->mRows.size()) - 1);
    const TRect<int>& row = mLeaderboardList->GetRowRect(shown);
    // The player's row at the top, with the bottom quarter of the row above.
    const float f = rank != 0 ? 0.75f : 0.1f;
    // With the row above at y 240 and 60 high this scrolls to 240 + 45 = 285, leaving its last 15
    // pixels in view. Rank 0 has no row above, so the view starts 6 pixels into the player's own
    // row.
    scroll.ScrollToPoint(TPoint<int>(row.mX, row.mY + static_cast<int>(f * row.mHeight)), false);
}

void LeaderboardWidget::SetupForState(int state, int visible, int landscape) {
    // Read before the base class call, which may change mInterfaceVisible.
    const bool comingOnScreen = mInterfaceVisible == 0 && visible != 0;
    InterfaceWidget::SetupForState(state, visible, landscape);
    // Set at construction and by TransitionOutToState, so a new layout while the hub stays on
    // screen does not load the backdrop again.
    if (mNeedBackground) {
        OnlineBackdrop::Start(*mGame, &PrepareLevelImagesStub, this);
        ProcessLevelImages();
        mNeedBackground = false;
    }
    if (comingOnScreen) SetupNotificationRotation(state);
    LayOut(state, landscape);
}

// ---------------------------------------------------------------------------
// Life cycle

void LeaderboardWidget::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    if (landscape == 0) {
        mPlayButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.4f);
        mBackButton->SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.4f);
        mInfoButton->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.4f);
        mCoinsCounter->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    } else {
        mPlayButton->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
        mBackButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f);
        mInfoButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f);
        mCoinsCounter->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    }
    // Forgets the panel and any transition left from the last visit, and the panels are hidden
    // below, so that SwitchSubframe starts from an empty middle.
    mRequestedSubframe = mSubframe = mPreviousSubframe = SUBFRAME_NONE;
    DetachTransition();
    mStatsWidget->SetVisible(false);
    mOfflineWidget->SetVisible(false);
    mListFrame->SetVisible(false);
    // Every status but FB_OFFLINE opens the list, even before the data is synchronized;
    // facebookStatus corrects the choice later.
    SwitchSubframe(mGame->mFacebookInterface->getStatus() == FB_OFFLINE ? SUBFRAME_OFFLINE : SUBFRAME_LEADERBOARD);
    OnlineBackdrop::SetFadeKeys(mFade, true);
    BeginTransactionTimer(kScreenEntrySeconds);
}

void LeaderboardWidget::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    for (PodSpecialButton* button : {mPlayButton, mBackButton, mInfoButton}) button->FadeOut(0.0f, kScreenExitSeconds);
    mCoinsCounter->FadeOut(0.0f, kScreenExitSeconds);
    SwitchSubframe(SUBFRAME_NONE);
    OnlineBackdrop::SetFadeKeys(mFade, false);
    BeginTransactionTimer(kScreenExitSeconds);
    mNotificationTimer = 0;
    // Makes the next SetupForState load the backdrop again.
    mNeedBackground = true;
}


// The status bar and the strip sit inside nested frames, so they are told directly, as is the
// counter.
void LeaderboardWidget::SetDisabled(bool disabled) {
    InterfaceWidget::SetDisabled(disabled);
    mNetworkStatus->SetDisabled(disabled);
    mCoinsCounter->SetDisabled(disabled);
    mNotification->SetDisabled(disabled);
}

// True only when the hub is on screen and neither entering nor leaving; input may be enabled again
// only then.
bool LeaderboardWidget::ShownActive() const { return mInterfaceVisible > 0 && !mTransactionInProgress; }

// ---------------------------------------------------------------------------
// Update and drawing

void LeaderboardWidget::Update() {
    InterfaceWidget::Update();
    const ConnectionManager* connection = ZorORAre::GetConnectionManager();
    // Once the network is back, a later loss brings up the dialog at PLAY again.
    if (connection != nullptr && connection->GetNetworkState() == NETWORK_REACHABLE) mNoNetworkShown = false;
    if (TransitionAttached() && !mTransition->IsTransitioning()) {
        DetachTransition();
        // A panel asked for during the transition is started now, and input stays off until that
        // change has ended too.
        if (mRequestedSubframe != mSubframe) SwitchSubframe(mRequestedSubframe);
        else if (ShownActive()) SetDisabled(false);
    }
    StepNotificationRotation();
    CheckConnectionError();
}

void LeaderboardWidget::CheckConnectionError() {
    ConnectionManager* connection = ZorORAre::GetConnectionManager();
    // An error that comes during entry or exit is not cleared, so a later Update still finds it.
    if (mTransactionInProgress || connection == nullptr || !connection->HasError(CONNECTION_ERROR_NET_ERROR)) return;
    // Cleared before the sheet opens; otherwise each Update would present another one.
    connection->ClearError(CONNECTION_ERROR_NET_ERROR);
    const bool loggedIn = connection->IsLoggedIn();
    QokLogger::Log(__LINE__, __FUNCTION__,
                   std::string("DATA CONNECTION ERROR WHILE ") + (loggedIn ? "LOGGED IN" : "NOT LOGGED IN"));
    // A player who is still logged in is not asked to log in again; the error is only logged.
    if (loggedIn) return;
    auto* sheet = new ActionSheet(SHEET_CONNECTION_LOST, this, mGame, true);
    sheet->SetText(L"The Connection to Facebook was inturrupted.  Please login in again.");
    sheet->AddButton(0, L"OK");
    sheet->Present();
}

void LeaderboardWidget::Draw(Graphics* g) {
    if (mInterfaceVisible == 0) return;
    // Only the backdrop is painted here. TransactionTick gives the place on the fade keys that the
    // entry or exit has set.
    OnlineBackdrop::DrawFaded(g, *mGame, mFade, TransactionTick());
}

// ---------------------------------------------------------------------------
// Backdrop

void LeaderboardWidget::PrepareBackgroundImage() { mBackdrop.Prepare(*mGame, mBackdropIndex); }

// Comes after OnlineBackdrop::Start, which is handed the stub that prepares the images installed
// here.
void LeaderboardWidget::ProcessLevelImages() { mBackdrop.Install(*mGame); }

} // namespace Nuzo
