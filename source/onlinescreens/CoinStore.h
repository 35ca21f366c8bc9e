#pragma once
// The coin store screen (slot 19; state 28 from the hub, 29 from the boost
// menu, 30 from the rare gem harvest): the coin balance, the shelf of coin
// products, a back button and the "Please wait" box. A buy button starts one
// purchase at a time through the coin store; its result leads to the
// thank-you screen or to a sheet that explains it. Ten minutes without a tap
// take the player back where the store was entered from.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/online/FacebookListener.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/OnlineListening.h"
#include "source/toolkit/KeyInterpolator.h"

namespace Nuzo {

class BoostStoreErrorWidget;
class CoinsCounter;
class CoinStoreShelf;
class PodSpecialButton;
class ZorORAre;

class CoinStore : public OnlineListeningScreen,
                  public ButtonListener,
                  public DialogListener,
                  public FacebookListener,
                  public CoinStoreListener,
                  public BoostListener {
public:
    static constexpr int kBackButtonId = 0;
    static constexpr int kSheetConnection = 36;
    static constexpr int kSheetPurchase = 46;
    static constexpr int kIdleTicks = 60000;
    static constexpr int kDotsTicks = 50;

    explicit CoinStore(ZorORAre* app);
    ~CoinStore() override;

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
    void coinStoreStatus(int status) override;
    void facebookStatus(FacebookStatus status) override;
    void coinBalanceChanged(int balance) override;
    void buyCoinResult(const int& coins) override;

    ZorORAre* mGame;
    int mFacebookStatus = 0;
    int mDotsTimer = 0;
    int mDotsPhase = 0;
    int mIdleTicks = 0;
    bool mReady = false;
    BoostStoreErrorWidget* mMessageBox = nullptr;
    PodSpecialButton* mBackButton = nullptr;
    CoinStoreShelf* mCoinShelf = nullptr;
    CoinsCounter* mCoinsCounter = nullptr;
    KeyInterpolator<float> mFade;

private:
    // The state the player came from: the hub, the boost menu or the harvest.
    int ReturnState() const;
    void ListeningStarted() override;
    void ListeningStopped() override;
    void PresentConnectionSheet();
};

} // namespace Nuzo
