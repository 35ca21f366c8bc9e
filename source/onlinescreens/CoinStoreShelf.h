#pragma once
// The coin store's shelf: a stretchable panel titled "Add More Coins!" with
// coins and twinkling sparkles in its top corners over a scrolling list of
// the coin products. It listens to the coin store for its whole life and
// rebuilds the list whenever the product information has loaded.

#include "source/interface/SlicedDialog.h"
#include "source/online/coins/CoinStoreInterface.h"

namespace Nuzo {

class ButtonListener;
class CoinProductList;
class DialogListener;
class FancyTextWidget;
class ScrollWidget;
class ZorORAre;

class CoinStoreShelf : public SlicedDialog, public CoinStoreListener {
public:
    static constexpr int kWidth = 314;
    static constexpr int kHeight = 300;
    static constexpr int kRowWidth = 290;
    static constexpr int kRowHeight = 46;
    // The first product's buy button; product n has id n + kFirstProductButton.
    static constexpr int kFirstProductButton = 2;
    static constexpr int kProductInfoLoaded = 1;

    CoinStoreShelf(ZorORAre* app, DialogListener* dialogListener, ButtonListener* buttonListener);
    ~CoinStoreShelf() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void coinStoreStatus(int status) override;

    void PopulateShelf();
    int GetTotalProducts();
    void SetupForState(int state, int visible, int landscape);

    // How bright a sparkle pair is `timer` ticks before the end of a twinkle
    // of `period` ticks: full at both ends, half at the middle. A period not
    // yet drawn (0) counts as 1.
    static float TwinkleFactor(int timer, int period);

    int mSparklePeriodLeft = 0;
    int mSparklePeriodRight = 0;
    int mSparkleTimerLeft = 0;
    int mSparkleTimerRight = 0;
    ScrollWidget* mScrollWidget = nullptr;
    CoinProductList* mProductList = nullptr;
    FancyTextWidget* mTitle = nullptr;
    CoinStoreInterface* mCoinStoreInterface;
    ButtonListener* mButtonListener;
    ZorORAre* mApp;

    // One angle for the sparkles of every shelf, advanced per drawn frame.
    static float sSparkleAngle;
};

} // namespace Nuzo
