/*
 * Shows the products in a scrolling list on a decorated panel and rebuilds that list when the
 * store reports loaded product information. Each rebuilt row gets a button id derived from its
 * product index, and its taps go straight to the listener passed in at construction. Update
 * advances two independent twinkle timers, and Draw turns them into the opacity of the sparkles.
 */
#include "source/onlinescreens/CoinStoreShelf.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/onlinescreens/CoinProductList.h"
#include "source/onlinescreens/ImageSize.h"

#include <cstdlib>

namespace Nuzo {

namespace {

constexpr int kCornerInset = 13;
constexpr int kTitleTop = 13;
constexpr float kSparkleStep = 0.01f;
const TRect<int> kScrollRect(6, 94, 298, 165);

// A new twinkle of 100 to 199 ticks once the last one has run out; then one
// tick of it passes.
void StepSparkle(int& timer, int& period) {
    if (timer == 0) {
        period = 100 + static_cast<int>(random() % 100);
        timer = period;
    }
    // A step leaves the timer between period - 1 and 0, and 0 is what makes the next step choose a
    // new period.
    --timer;
}

} // namespace

float CoinStoreShelf::sSparkleAngle = 0.0f;

CoinStoreShelf::CoinStoreShelf(ZorORAre* app, DialogListener* dialogListener, ButtonListener* buttonListener)
    : SlicedDialog(IMAGE_COIN_STORE_BACKPLATE_SIDE, nullptr, IMAGE_COIN_STORE_BACKPLATE_FILL),
      mCoinStoreInterface(app->mCoinStoreInterface.get()), mButtonListener(buttonListener), mApp(app) {
    Resize(0, 0, kWidth, kHeight);
    mProductList = new CoinProductList(app, dialogListener, buttonListener);
    mScrollWidget = new ScrollWidget();
    mScrollWidget->EnableIndicators(IMAGE_SCROLL_INDICATOR);
    mScrollWidget->AddWidget(mProductList);
    if (Image* top = IMAGE_LEADERBOARD_LIST_TOP_OV) mScrollWidget->AddOverlayImage(top, TPoint<int>(3, -4));
    if (Image* bottom = IMAGE_LEADERBOARD_LIST_BOTTOM_OV) mScrollWidget->AddOverlayImage(bottom, TPoint<int>(3, 157));
    mScrollWidget->EnableOverlays(true);
    AddWidget(mScrollWidget);
    mTitle = new FancyTextWidget();
    mTitle->mTouchable = false;
    mTitle->Resize(0, 0, 150, 65);
    mTitle->Clear();
    mTitle->SetComposeFont(FONT_BIG_TEXT);
    mTitle->SetComposeAlignment(0);
    mTitle->SetComposeColor(Color(255, 255, 0));
    mTitle->AddWrappedText(L"Add More Coins!", 0);
    mTitle->NewLine(0);
    mTitle->ComposeFinish(1);
    AddWidget(mTitle);
    // Registered last, because a report can lead to PopulateShelf, which needs the product list
    // and the scroll widget.
    if (mCoinStoreInterface != nullptr) mCoinStoreInterface->AddCoinStoreListener(this);
}

CoinStoreShelf::~CoinStoreShelf() {
    if (mCoinStoreInterface != nullptr) mCoinStoreInterface->RemoveCoinStoreListener(this);
    RemoveAllWidgets(true, true);
}

void CoinStoreShelf::coinStoreStatus(int status) {
    if (status == kProductInfoLoaded) PopulateShelf();
}

int CoinStoreShelf::GetTotalProducts() {
    // Without a store the count is 0, which also keeps PopulateShelf from calling through the null
    // pointer.
    return mCoinStoreInterface != nullptr ? mCoinStoreInterface->GetProductCount() : 0;
}

void CoinStoreShelf::PopulateShelf() {
    // The old rows may be in the middle of an update or a touch: they leave
    // through the application's safe deletion.
    for (CoinProductRow* row : mProductList->mRows) {
        mProductList->RemoveWidget(row);
        mApp->SafeDeleteWidget(row);
    }
    // The table's rows and the widget pointers are separate lists and must be emptied together.
    // AddRow places a widget by the table's row count, so leftover rows would push the new ones
    // down, and leftover pointers would lead to widgets already handed over for deletion.
    mProductList->ClearRows();
    mProductList->mRows.clear();
    mProductList->Resize(0, 0, 0, 0);
    const int count = GetTotalProducts();
    for (int n = 0; n < count; ++n) {
        std::wstring description, price;
        mCoinStoreInterface->GetProductInfo(n, description, price);
        // The offset keeps product ids clear of the back button's id 0: product 0 gets 2, product
        // 3 gets 5.
        mProductList->AddRow(kRowWidth, kRowHeight, n + kFirstProductButton, description, price, mButtonListener);
    }
    // The scroll widget is told once, after the last row, when the list has its final size.
    mScrollWidget->ClientSizeChanged();
}

void CoinStoreShelf::SetupForState(int, int, int landscape) {
    // The centres are fixed points, not taken from the screen size. In landscape the panel's
    // corner is at 240 - 157 = 83 and 160 - 150 = 10; in portrait it is at 3 and 90.
    const int centreX = landscape != 0 ? 240 : 160, centreY = landscape != 0 ? 160 : 240;
    Resize(centreX - kWidth / 2, centreY - kHeight / 2, kWidth, kHeight);
    mScrollWidget->Resize(kScrollRect.mX, kScrollRect.mY, kScrollRect.mWidth, kScrollRect.mHeight);
    mScrollWidget->SetIndicatorsInsets(Insets(2, 2, 4, 2));
    mScrollWidget->EnableBackgroundFill(false);
    mScrollWidget->ClientSizeChanged();
    mTitle->Move(mWidth / 2 - mTitle->mWidth / 2, kTitleTop);
}

void CoinStoreShelf::Update() {
    SlicedDialog::Update();
    // Each side has its own timer and period, so the two pairs twinkle out of step.
    StepSparkle(mSparkleTimerLeft, mSparklePeriodLeft);
    StepSparkle(mSparkleTimerRight, mSparklePeriodRight);
}

float CoinStoreShelf::TwinkleFactor(int timer, int period) {
    const int span = period > 0 ? period : 1;
    const float share = static_cast<float>(timer) / static_cast<float>(span);
    // With a period of 100, timer 75 gives 0.75, 50 gives 0.5, and 25 gives 1 - 0.25 = 0.75.
    // Before the first update both values are 0, the span is 1 and the result is 0, so the
    // sparkles start out transparent.
    return timer >= span / 2 ? share : 1.0f - share;
}

void CoinStoreShelf::Draw(Graphics* g) {
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    g->SetColor(Color(255, 255, 255, alpha));
    SlicedDialog::Draw(g);
    g->SetColorizeImages(true);
    if (Image* left = IMAGE_COINS_LEFT) g->DrawImage(left, kCornerInset, kCornerInset);
    // Measured from the right edge: an image 60 wide on the 314 panel starts at 314 - 60 - 13 =
    // 241.
    if (Image* right = IMAGE_COINS_RIGHT) g->DrawImage(right, mWidth - right->GetWidth() - kCornerInset, kCornerInset);
    const float r = sSparkleAngle;
    auto pair = [&](float f, float angle, int x1, int y1, int x2, int y2) {
        // The twinkle scales the panel's own alpha, so the sparkles fade with the shelf: alpha 255
        // at factor 0.5 gives 127.
        g->SetColor(Color(255, 255, 255, static_cast<int>(static_cast<float>(alpha) * f)));
        if (Image* sparkle = IMAGE_MONEY_SPARKLE) g->DrawImageRotated(sparkle, x1, y1, angle, nullptr);
        if (Image* sparkle = IMAGE_MONEY_SPARKLE2) g->DrawImageRotated(sparkle, x2, y2, angle, nullptr);
    };
    pair(TwinkleFactor(mSparkleTimerLeft, mSparklePeriodLeft), r, 23, 30, 49, 12);
    // The negated angle turns the right pair against the left one.
    pair(TwinkleFactor(mSparkleTimerRight, mSparklePeriodRight), -r, 264, 8, 225, 45);
    sSparkleAngle += kSparkleStep;
    g->SetColorizeImages(false);
}

} // namespace Nuzo
