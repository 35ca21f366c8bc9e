#pragma once
// The one-minute mode's pre-game boost menu (slot 20, state 34): the boost
// shelf, the coins counter with the cost register of the chosen boosts, a
// strip rotating through the five boost descriptions, a message box for
// "Please wait" and the closed shop's messages, and PLAY, BACK, info and
// add-coins. PLAY buys the chosen boosts through the online service and
// starts a one-minute game.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/online/FacebookListener.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/OnlineListening.h"
#include "source/toolkit/KeyInterpolator.h"

#include <string>

namespace Nuzo {

class BoostStoreErrorWidget;
class BoostStoreShelf;
class CoinsCounter;
class PodSpecialButton;
class TurboNotificationWidget;
class ZorORAre;

class CBoostBuyMenu : public OnlineListeningScreen,
                      public ButtonListener,
                      public DialogListener,
                      public FacebookListener,
                      public BoostListener,
                      public CoinStoreListener {
public:
    enum ButtonId { BUTTON_PLAY = 9, BUTTON_BACK = 10, BUTTON_INFO = 11, BUTTON_COINS = 12 };
    enum SheetId { SHEET_BOOSTS = 43, SHEET_PURCHASE = 46 };
    static constexpr int kDescriptionTicks = 500;
    static constexpr int kDotsTicks = 50;

    explicit CBoostBuyMenu(ZorORAre* app);
    ~CBoostBuyMenu() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    // Empties the shelf and the counter (the player logged out).
    void ClearSelectedBoosts();

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int, int) override {}
    void coinStoreStatus(int status) override;
    void buyCoinResult(const int& coins) override;
    void facebookStatus(FacebookStatus status) override;
    void boostShoppeOpened(bool open) override;
    void coinBalanceChanged(int balance) override;
    void boostShoppeMessageChanged(const std::wstring& text) override;

    ZorORAre* mGame;
    PodSpecialButton* mPlayButton = nullptr;
    PodSpecialButton* mBackButton = nullptr;
    PodSpecialButton* mInfoButton = nullptr;
    CoinsCounter* mCoinsCounter = nullptr;
    BoostStoreShelf* mBoostShelf = nullptr;
    TurboNotificationWidget* mDescriptionStrip = nullptr;
    BoostStoreErrorWidget* mMessageBox = nullptr;
    KeyInterpolator<float> mFade;
    int mDescriptionIndex = 0;
    int mDescriptionTimer = kDescriptionTicks;
    int mDotsTimer = kDotsTicks;
    int mDotsPhase = 0;
    FacebookStatus mFacebookStatus = FB_OFFLINE;
    bool mShopOpen = false;

private:
    bool ShopReady() const { return mShopOpen && mFacebookStatus == FB_SYNCHRONIZED; }
    void ShowDescription(int boost);
    // Shows the boost's description unless it shows already, restarting the
    // rotation; true when it changed.
    bool FocusDescription(int boost);
    void PressPlay();
    void StartGame();
    void PressBuyButton(int boost);
    void PressSlot(int slot);
    void RefuseBoost(int boost);
    void PresentSheet(int sheet, const std::wstring& text, int button, bool cancelStyle);
};

} // namespace Nuzo
