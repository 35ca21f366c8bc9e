/*
 * Shows a coin balance and, if asked to, a running cost, both as figures that roll towards their
 * targets. The setters store a target and a step, Update moves the displayed figure by that step,
 * and Draw prints only the displayed one. SetupForState records the state and orientation that the
 * coin's position depends on, so it belongs before drawing. Decisions about buying use the
 * service's balance and the target cost, not the rolling figures.
 */
#include "source/onlinescreens/CoinsCounter.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/CoinFigures.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/interface/InterfaceStates.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace Nuzo {

namespace {

bool IsHubState(int state) { return state == kStateHub || state == kStateHubAfterGame; }
// A range test, so it relies on the three store states having consecutive values.
bool IsStoreState(int state) { return state >= kStateCoinStoreFromHub && state <= kStateCoinStoreFromHarvest; }

} // namespace

CoinsCounter::CoinsCounter(int buttonId, bool addCoinsButton, bool showRegister, bool shortStyle,
                           FacebookInterface* service, ButtonListener* listener)
    : mFacebookInterface(service), mCoinImage(IMAGE_BOOST_LARGE_COIN),
      mBackgroundImage(shortStyle ? IMAGE_ADD_COINS_BACKGROUND_SHORT : IMAGE_ADD_COINS_BACKGROUND_LONG),
      mButtonImage(shortStyle ? IMAGE_ADD_COINS_SMALL_BUTTON_UNSELECTED : IMAGE_ADD_COINS_BIG_BUTTON_UNSELECTED),
      mButtonSelectedImage(shortStyle ? IMAGE_ADD_COINS_SMALL_BUTTON_SELECTED : IMAGE_ADD_COINS_BIG_BUTTON_SELECTED),
      mShowRegister(showRegister), mShortStyle(shortStyle) {
    // The service must not be null here. Target and displayed figure start out equal, so nothing
    // rolls at first.
    mCoinTotal = mDisplayedCoins = service->getCoinBalance();
    if (addCoinsButton) {
        mAddCoinsButton = new PodSpecialButton(buttonId, 0, 0, mButtonImage, mButtonSelectedImage, nullptr, listener,
                                               false, nullptr, true);
        AddWidget(mAddCoinsButton);
    }
}

CoinsCounter::~CoinsCounter() { RemoveAllWidgets(true, true); }

int CoinsCounter::RollTowards(int shown, int target, int step) {
    // The result lies between shown and target.
    if (shown < target) return static_cast<int>(std::min<int64_t>(target, int64_t{shown} + step));
    // The sum and difference are formed in 64 bits, so a large step cannot overflow, and the clamp
    // prevents overshooting: 95 moving to 100 by 10 stops at 100.
    if (shown > target) return static_cast<int>(std::max<int64_t>(target, int64_t{shown} - step));
    return shown;
}

int CoinsCounter::RollStep(int64_t difference, int ticks) {
    // The division drops the remainder and the minimum is 1, so a roll can take longer than the
    // given ticks. Over 50 ticks, 1000 coins give step 20; 30 coins give 0, raised to 1; 75 coins
    // also give 1 and need 75 ticks. The ticks must not be 0.
    return static_cast<int>(std::clamp<int64_t>(std::abs(difference) / ticks, 1, INT_MAX));
}

void CoinsCounter::SetCoinTotal(const int& total, const bool& immediate) {
    // No step is needed for a jump, because RollTowards leaves a figure that equals its target
    // alone. Otherwise the step is measured from what is displayed now, so a new total during a
    // roll continues from there.
    if (immediate) mDisplayedCoins = total;
    else mCoinStep = RollStep(int64_t{total} - mDisplayedCoins, kCoinRollTicks);
    mCoinTotal = total;
}

void CoinsCounter::AdjustCoinTotal(const int& delta) {
    // The step comes from this change alone, not from what is left of an earlier roll. The
    // displayed figure stays put here and is moved by Update.
    mRegisterStep = RollStep(delta, kRegisterRollTicks);
    mRegisterTotal = CoinSum(int64_t{mRegisterTotal} + delta);
}

void CoinsCounter::SetRegisterTotal(const int& total) {
    mRegisterTotal = mDisplayedRegister = total;
    mRegisterStep = 0;
}

// The register's target, not the rolling figure: a press during the roll
// must not pass with too few coins.
bool CoinsCounter::canBuyBoost() { return mFacebookInterface->getCoinBalance() >= mRegisterTotal; }

void CoinsCounter::SetupForState(int state, int, int landscape) {
    mLandscape = landscape != 0 ? 1 : 0;
    mState = state;
    // The image sizes drive the layout below, in which a rectangle's height decides whether Draw
    // stretches the plate.
    const int bgW = WidthOf(mBackgroundImage), bgH = HeightOf(mBackgroundImage);
    const int bigW = WidthOf(IMAGE_ADD_COINS_BIG_BUTTON_UNSELECTED);
    TRect<int> rect(0, 0, bgW, bgH);
    TPoint<int> button(0, 0);
    if (state == kStateHarvest) {
        button = TPoint<int>(3, 4);
    } else if (!mLandscape) {
        // In portrait the counter sits at a fixed height, 35 lower on the store screens than
        // elsewhere.
        rect = TRect<int>(0, IsStoreState(state) ? 355 : 320, bgW, bgH - 2);
        button = TPoint<int>(0, state == kStateBoostMenu ? -2 : -1);
    } else if (IsStoreState(state)) {
        rect = TRect<int>(165, 273, 150, bgH);
    } else if (state == kStateBoostMenu && mFacebookInterface->boostSlotAvailable()) {
        // With a free boost slot the box is three plates high, which leaves room for the cost line
        // above the coins and the button below them.
        rect = TRect<int>(325, 55, 150, 3 * bgH);
        // Centres the big button in the width of 150: a button 120 wide starts at 75 - 60 = 15.
        button = TPoint<int>(75 - bigW / 2, 2 * bgH - 4);
    } else {
        // The hub, and the boost menu without a free slot.
        rect = TRect<int>(325, 55, 150, 2 * bgH);
        button = TPoint<int>(75 - bigW / 2, IsHubState(state) ? 26 : bgH - 4);
    }
    Resize(rect);
    if (mAddCoinsButton != nullptr)
        mAddCoinsButton->Resize(button.mX, button.mY, WidthOf(mButtonImage), HeightOf(mButtonImage));
}

void CoinsCounter::FadeOut(float delay, float end) {
    InterfaceMotion::FadeOut(delay, end);
    // The button has its own motion and gets the same times, so that it leaves together with the
    // counter.
    if (mAddCoinsButton != nullptr) mAddCoinsButton->FadeOut(delay, end);
}

void CoinsCounter::SlideIn(WidgetTransitionSubType direction, float delay, float end) {
    InterfaceMotion::SlideIn(direction, delay, end);
    if (mAddCoinsButton != nullptr) mAddCoinsButton->SlideIn(direction, delay, end);
}

void CoinsCounter::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (mAddCoinsButton != nullptr) mAddCoinsButton->SetDisabled(disabled);
}

void CoinsCounter::Update() {
    InterfaceControl::Update();
    mDisplayedCoins = RollTowards(mDisplayedCoins, mCoinTotal, mCoinStep);
    // The cost rolls only on counters that show it; on others its displayed value stays where it
    // was set.
    if (mShowRegister) mDisplayedRegister = RollTowards(mDisplayedRegister, mRegisterTotal, mRegisterStep);
}

TPoint<int> CoinsCounter::CoinPosition(int textWidth) {
    const int coinW = WidthOf(mCoinImage);
    // The coin, half a coin's width of spacing and the text count as one block. With a coin 20
    // wide and text 50 wide that is 80, so in landscape on a width of 150 the coin starts at 75 -
    // 40 = 35.
    const int w = coinW + coinW / 2 + textWidth;
    const int besideButton = static_cast<int>(WidthOf(mButtonImage) * 1.1);
    // The rare-gem box's pill is taller than the coin and its figure: both
    // stand in its middle, not along its top.
    if (mState == kStateHarvest)
        return TPoint<int>(besideButton, (HeightOf(mBackgroundImage) - HeightOf(mCoinImage)) / 2);
    if (mLandscape) {
        // When the cost line is shown, the coins move down by one plate to leave the top to it.
        const int y = mShowRegister && mFacebookInterface->boostSlotAvailable() ? HeightOf(mBackgroundImage) : 4;
        return TPoint<int>(mWidth / 2 - w / 2, y);
    }
    if (IsStoreState(mState)) return TPoint<int>(mWidth / 2 - w / 2, 2);
    // Outside the stores the portrait block is aligned to the right, 5 from the edge.
    return TPoint<int>(mWidth - w - 5, 2);
}

void CoinsCounter::Draw(Graphics* g) {
    Font* font = FONT_TINY_TEXT;
    if (font == nullptr) return;
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    g->SetColorizeImages(true);
    // The plate belongs to the add-coins button: a counter made without one draws only its coin
    // and figures.
    if (mAddCoinsButton != nullptr && mBackgroundImage != nullptr) {
        g->SetColor(Color(255, 255, 255, alpha));
        const int bgH = mBackgroundImage->GetHeight();
        // The landscape counter is narrower than the plate and two or three
        // plates high: one plate is drawn over all of it, its rim whole, so
        // the add-coins button and the figures stand on one plate.
        if (mHeight > bgH) g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), mBackgroundImage);
        else g->DrawImage(mBackgroundImage, 0, 0);
    }
    const std::wstring text = CommaSeperate(mDisplayedCoins);
    const TPoint<int> coin = CoinPosition(font->StringWidth(text));
    const int coinW = WidthOf(mCoinImage);
    g->SetFont(font);
    g->SetColor(Color(255, 255, 0, alpha));
    if (mCoinImage != nullptr) g->DrawImage(mCoinImage, coin.mX, coin.mY);
    // A quarter of the coin's width separates the coin from its figure: a coin 20 wide at x 35
    // puts the text at 60.
    g->DrawString(text, coin.mX + coinW + coinW / 4, coin.mY + font->GetHeight());
    if (mShowRegister && mFacebookInterface->boostSlotAvailable()) {
        const std::wstring cost = L"Total Cost:  " + CommaSeperate(mDisplayedRegister);
        const int costW = font->StringWidth(cost);
        int x = mWidth / 2 - costW / 2;
        if (!mLandscape) {
            const int right = mAddCoinsButton != nullptr ? mAddCoinsButton->mX + mAddCoinsButton->mWidth : 0;
            // In portrait the cost is centred between the button's right edge and the coin. With
            // the edge at 100, the coin at 220 and a text 80 wide, it starts at 100 + 60 - 40 =
            // 120.
            x = right + (coin.mX - right) / 2 - costW / 2;
        }
        // The colour follows the displayed cost, so it turns red as the rolling figure passes the
        // balance. During a roll it can therefore differ from canBuyBoost, which looks at the
        // target.
        const bool short_ = mFacebookInterface->getCoinBalance() < mDisplayedRegister;
        g->SetColor(short_ ? Color(255, 0, 0, alpha) : Color(255, 255, 0, alpha));
        g->DrawString(cost, x, font->GetHeight() + 3);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
