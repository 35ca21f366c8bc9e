#include "source/interface/PodBoostButtons.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "AtlasResources/AtlasResources.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/online/FacebookInterface.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Atlas numbers of the boost images, boost 0 (Mystery) first.
constexpr int kChosenIconBase = 10286;    // the _PINK icons
constexpr int kNoneIconBase = 10276;      // the _EMPTY icons
constexpr int kAvailableFillBase = 10281; // the _GREEN images
constexpr int kSlotIconBase = 10232;      // IMAGE_GEM_..._EMPTY
constexpr int kSlotFillBase = 10227;      // IMAGE_GEM_..._FULL

// The icon's place in its tile, as laid out for the buy buttons.
constexpr int kBuyIconInset = 6;
// The price sits under the tile, on the plate below it.
constexpr int kBuyBaseline = 64;
constexpr int kSellBaseline = 69;
constexpr int kMaxSlotsForAvailable = 2;

const Color kYellow(255, 255, 0);
const Color kGreen(0, 255, 0);
const Color kGrey(128, 128, 128);

Color WithAlpha(const Color& c, int alpha) { return Color(c.mRed, c.mGreen, c.mBlue, alpha); }

} // namespace

// ---------------------------------------------------------------------------
// Common

PodBoostButton::PodBoostButton(int id, FacebookInterface* service, ButtonListener* listener)
    : PodButton(id, listener), mService(service), mBoostId(-1) {}

PodBoostButton::~PodBoostButton() = default;

void PodBoostButton::Update() {
    PodButton::Update();
    if (mShownCharge < mTargetCharge) mShownCharge = std::min(mShownCharge + kChargeStep, mTargetCharge);
    else if (mShownCharge > mTargetCharge) mShownCharge = std::max(mShownCharge - kChargeStep, mTargetCharge);
}

int PodBoostButton::FillRows(float charge, int recharge, int fillHeight) {
    if (recharge <= 0 || charge <= 0.0f) return 0;
    const int rows = static_cast<int>(charge / static_cast<float>(recharge) * static_cast<float>(fillHeight));
    return std::clamp(rows, 0, fillHeight);
}

void PodBoostButton::SetTarget(int charge, bool immediate) {
    mShownCharge = mTargetCharge;
    mTargetCharge = static_cast<float>(charge);
    if (immediate) mShownCharge = mTargetCharge;
}

void PodBoostButton::DrawFill(Graphics* g, Image* fill, int x, int y, int recharge) {
    if (fill == nullptr) return;
    const int fw = fill->GetWidth(), fh = fill->GetHeight();
    const int h = FillRows(mShownCharge, recharge, fh);
    if (h <= 0) return;
    g->DrawImage(fill, x, y + fh - h, TRect<int>(0, fh - h, fw, h));
}

Color PodBoostButton::IconColor() {
    const float held = IsButtonDown() ? 0.5f : 1.0f;
    return Color(255, 255, 255, static_cast<int>(mAlpha * 255.0f * held));
}

PodBoostButton::Caption PodBoostButton::ChargeCaption(int price, int freeX, int leftX, int priceX) const {
    if (price == 0) return {L"FREE", freeX};
    if (mShownCharge > 0.0f && mShownCharge < kFullCharge)
        return {StrFormat(L"%d LEFT", static_cast<int>(mShownCharge)), leftX};
    return {CommaSeperate(price), priceX};
}

// ---------------------------------------------------------------------------
// Buy button

PodBoostBuyButton::PodBoostBuyButton(int id, int boostId, FacebookInterface* service, BoostSlotCounter* shelf,
                                     ButtonListener* listener)
    : PodBoostButton(id, service, listener), mShelf(shelf) {
    mBoostId = boostId;
    mButtonImage = IMAGE_BLANK_BOOST_BUTTON;
    // Kept for the frames only: this button draws itself.
    mRingImage = IMAGE_BOOST_BUTTON_BACKPLATE;
}

PodBoostBuyButton::~PodBoostBuyButton() = default;

void PodBoostBuyButton::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    const bool available = mShownCharge == 0.0f && (mShelf == nullptr || mShelf->GetOccupiedSlots() <= kMaxSlotsForAvailable);
    const bool sellable = mService->canSellBoost(mBoostId);
    const int price = mService->getPriceForBoost(mBoostId);
    const int recharge = mService->getRechargeForBoost(mBoostId);
    g->SetColor(IconColor());
    if (mButtonImage != nullptr) g->DrawImage(mButtonImage, 0, 0);
    if (mShownCharge == kFullCharge) {
        if (Image* sold = IMAGE_SOLD) g->DrawImage(sold, kBuyIconInset, kBuyIconInset);
    } else {
        Image* icon = GetImageInAtlasById((available ? kChosenIconBase : kNoneIconBase) + mBoostId);
        if (icon != nullptr) g->DrawImage(icon, kBuyIconInset, kBuyIconInset);
        if (mShownCharge > 0.0f)
            DrawFill(g, GetImageInAtlasById(kAvailableFillBase + mBoostId), kBuyIconInset, kBuyIconInset, recharge);
    }
    const int alpha = OpacityAlpha();
    if (available) g->SetColor(WithAlpha(kYellow, alpha));
    else if (sellable || mShownCharge > 0.0f) g->SetColor(WithAlpha(kGreen, alpha));
    else g->SetColor(WithAlpha(kGrey, alpha));
    Caption caption = ChargeCaption(price, 9, 6, 9);
    // A full charge shows the "sold" look without a text.
    if (price != 0 && mShownCharge >= kFullCharge) caption.text.clear();
    if (Font* font = FONT_TINY_TEXT; font != nullptr && !caption.text.empty()) {
        g->SetFont(font);
        g->DrawString(caption.text, caption.x, kBuyBaseline);
    }
    g->SetColorizeImages(false);
}

// ---------------------------------------------------------------------------
// Sell button (a slot)

PodBoostSellButton::PodBoostSellButton(int id, FacebookInterface* service, ButtonListener* listener)
    : PodBoostButton(id, service, listener) {}

PodBoostSellButton::~PodBoostSellButton() = default;

void PodBoostSellButton::SetCharge(const int& n, const bool& flag, const bool& immediate) {
    SetTarget(n, immediate);
    mChargeFlag = flag;
    if (immediate && n == 0) mBoostId = -1;
}

void PodBoostSellButton::Update() {
    PodBoostButton::Update();
    if (mShownCharge == 0.0f) mBoostId = -1;
}

void PodBoostSellButton::Draw(Graphics* g) {
    if (mBoostId < 0) return;
    g->SetColorizeImages(true);
    const bool sellable = mService->canSellBoost(mBoostId);
    const int price = mService->getPriceForBoost(mBoostId);
    const int recharge = mService->getRechargeForBoost(mBoostId);
    const Color white = IconColor();
    g->SetColor(white);
    if (Image* icon = GetImageInAtlasById(kSlotIconBase + mBoostId)) g->DrawImage(icon, 0, 0);
    if (mShownCharge > 0.0f) DrawFill(g, GetImageInAtlasById(kSlotFillBase + mBoostId), 0, 0, recharge);
    const int alpha = OpacityAlpha();
    if (sellable || mSellableFlag) g->SetColor(WithAlpha(kYellow, alpha));
    else if (mShownCharge > 0.0f) g->SetColor(WithAlpha(kGreen, alpha));
    const Caption caption = ChargeCaption(price, 14, 8, 13);
    if (Font* font = FONT_TINY_TEXT) {
        g->SetFont(font);
        g->DrawString(caption.text, caption.x, kSellBaseline);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
