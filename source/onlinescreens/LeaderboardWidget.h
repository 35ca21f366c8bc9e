#pragma once
// The hub of the one-minute online mode (slot 8, interface states 19 and 20):
// the weekly leaderboard of friends (or the player's own row while offline)
// under a rotating notification strip, the network status bar with refresh
// and login, the coin counter, the player statistics panel that opens from a
// tapped row, and PLAY, BACK and the one-minute options. It listens to the
// online service and the coin store only while one of its states is current.
//
// Sections: LeaderboardWidget.cpp (widget tree, layout, life cycle, update,
// drawing, backdrop), LeaderboardWidgetPanels.cpp (middle panel changes and
// notification pages), LeaderboardWidgetEvents.cpp (buttons, sheets, play
// flow and the service's events).

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/online/FacebookListener.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/OnlineBackdrop.h"
#include "source/onlinescreens/OnlineListening.h"
#include "source/toolkit/KeyInterpolator.h"

#include <vector>

namespace Nuzo {

class CoinsCounter;
class LeaderboardListWidget;
class NetworkStatusWidget;
class PodSpecialButton;
class ScrollWidget;
class StatsWidget;
class TurboNotificationWidget;
class TurboOfflineWidget;
class WidgetTransition;
class ZorORAre;

class LeaderboardWidget : public OnlineListeningScreen,
                          public ButtonListener,
                          public DialogListener,
                          public FacebookListener,
                          public BoostListener,
                          public CoinStoreListener {
public:
    enum SubframeDisplay { SUBFRAME_NONE = 0, SUBFRAME_OFFLINE = 1, SUBFRAME_LEADERBOARD = 2, SUBFRAME_STATS = 3 };
    enum PageKind {
        PAGE_BLANK = 0,
        PAGE_GAME_OVER = 1,
        PAGE_NEWS = 2,
        PAGE_NEW_TOURNAMENT = 3,
        PAGE_CONNECT = 4,
        PAGE_SERVER_UNREACHABLE = 5,
        PAGE_CLIENT_UPDATE = 6,
    };
    enum ButtonId {
        BUTTON_PLAY = 0,
        BUTTON_BACK = 1,
        BUTTON_INFO = 2,
        BUTTON_MEDAL = 3,
        BUTTON_REFRESH = 4,
        BUTTON_COINS = 10,
        BUTTON_LOGIN = 1004,
        BUTTON_LOGOUT = 1005,
    };
    enum DialogId {
        SHEET_CONNECTION_LOST = 9,
        DIALOG_FRIENDS_LIST = 6,
        DIALOG_STATS = 8,
        SHEET_LOGOUT = 34,
        SHEET_LOGIN = 35,
        SHEET_COIN_STORE = 36,
        SHEET_PURCHASE = 46,
        SHEET_POST_FAILED = 48,
        DIALOG_NO_NETWORK = 49,
    };
    static constexpr int kPageTicks = 700;
    static constexpr int kFirstBackdrop = 12;
    static constexpr float kPanelSeconds = 0.5f;

    explicit LeaderboardWidget(ZorORAre* app);
    ~LeaderboardWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int dialog, int button) override;
    void facebookServerDataUpdate() override;
    void facebookConnected(bool connected) override;
    void facebookStatus(FacebookStatus status) override;
    void facebookLeaderboardUpdate(int index) override;
    void facebookStreamDialogFinished(const bool& failed) override;
    void coinBalanceChanged(int balance) override;
    void coinStoreStatus(int status) override;
    void buyCoinResult(const int& coins) override;
    void boostShoppeMessageChanged(const std::wstring&) override {}

    // The coins the last one-minute game earned, for the strip's result page.
    void UpdateCoinEarned(const int& coins);
    void StartGame();
    void SwitchSubframe(SubframeDisplay display);
    void SetupNotificationRotation(int state);
    void SetupNotificationPage(int index);
    void PrepareBackgroundImage();
    void ProcessLevelImages();

    ZorORAre* mGame;
    int mBackdropIndex = kFirstBackdrop;
    SubframeDisplay mRequestedSubframe = SUBFRAME_NONE;
    SubframeDisplay mSubframe = SUBFRAME_NONE;
    SubframeDisplay mPreviousSubframe = SUBFRAME_NONE;
    KeyInterpolator<float> mFade;
    WidgetTransition* mTransition = nullptr;
    Widget* mLeaderboardFrame = nullptr;
    TurboNotificationWidget* mNotification = nullptr;
    TurboOfflineWidget* mOfflineWidget = nullptr;
    Widget* mListFrame = nullptr;
    ScrollWidget* mScrollWidget = nullptr;
    LeaderboardListWidget* mLeaderboardList = nullptr;
    StatsWidget* mStatsWidget = nullptr;
    PodSpecialButton* mPlayButton = nullptr;
    PodSpecialButton* mBackButton = nullptr;
    PodSpecialButton* mInfoButton = nullptr;
    CoinsCounter* mCoinsCounter = nullptr;
    NetworkStatusWidget* mNetworkStatus = nullptr;
    std::vector<int> mNotificationPages;
    int mNotificationPage = 0;
    int mNotificationTimer = 0;
    // The backdrop pair while it loads.
    OnlineBackdrop mBackdrop;
    bool mNeedBackground = true;
    bool mNoNetworkShown = false;

private:
    void BuildWidgetTree();
    void LayOut(int state, int landscape);
    void LayOutList();
    bool ShownActive() const;
    bool TransitionAttached() const;
    void DetachTransition();
    void CancelUnstartedTransition();
    void ShowPanel(SubframeDisplay from, SubframeDisplay to);
    void StepNotificationRotation();
    void CheckConnectionError();
    void PressCoinCounter();
    void RefuseCoinStore();
    void PresentNoNetworkDialog();
};

} // namespace Nuzo
