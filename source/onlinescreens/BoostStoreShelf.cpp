/*
 * Keeps the chosen boosts in its buttons and settles them against the charges the service reports.
 * The menu asks canBuyBoost or canSellBoost first and then notifies the shelf, which changes the
 * buy button and the slot together; GetOwedAmount adds up what is unpaid. UpdateBoostStatus
 * rewrites the slots from the service's data, so a total meant to reflect that data has to be read
 * after it. The rare gem owned, also asked of the service, picks the title and the gem drawn on
 * top.
 */
#include "source/onlinescreens/BoostStoreShelf.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/profile/Profile.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kShelfSize = 320;
constexpr int kBuyButtonX[] = {17, 77, 137, 197, 257};
constexpr int kBuyButtonY = 166;
constexpr int kSlotX[] = {71, 134, 197};
constexpr int kSlotY = 61;
constexpr int kDarkAlpha = 148;
constexpr int kArrowOffsetX = 12;
constexpr int kArrowY = 235;
constexpr int kHolderY = 25;

constexpr int kDarozidir = 5;
constexpr int kDozaZiz = 6;
constexpr int kVevarezIriri = 7;

int FontHeight(Font* font) { return font != nullptr ? font->GetHeight() : 0; }

} // namespace

BoostStoreShelf::BoostStoreShelf(ZorORAre* app, ButtonListener* listener) : mApp(app) {
    FacebookInterface* service = app->mFacebookInterface.get();
    const int tiny = FontHeight(FONT_TINY_TEXT);
    for (int boost = 0; boost < kBoostCount; ++boost) {
        // The position in mBuyButtons is the boost's id, 0 to 4; the lookups by boost below rely
        // on this order.
        auto* button = new PodBoostBuyButton(boost, boost, service, this, listener);
        button->Resize(0, 0, WidthOf(IMAGE_BOOST_BUTTON_BACKPLATE), HeightOf(IMAGE_BOOST_BUTTON_BACKPLATE) + tiny);
        mBuyButtons.push_back(button);
        AddWidget(button);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* button = new PodBoostSellButton(kFirstSlotId + slot, service, listener);
        button->Resize(0, 0, WidthOf(IMAGE_GEM_DETONATE_FULL), HeightOf(IMAGE_GEM_DETONATE_FULL) + tiny);
        mSellButtons.push_back(button);
        AddWidget(button);
    }
    mTitle = new FancyTextWidget();
    mTitle->mTouchable = false;
    mTitle->Resize(0, 0, kShelfSize, FontHeight(FONT_BIG_TEXT));
    AddWidget(mTitle);
}

// The widget tree deletes the buttons and the title.
BoostStoreShelf::~BoostStoreShelf() { RemoveAllWidgets(true, true); }

FacebookInterface& BoostStoreShelf::Service() { return *mApp->mFacebookInterface.get(); }

// Without a profile, auto-renew counts as off.
bool BoostStoreShelf::AutoRenew() { return mApp->mProfile != nullptr && mApp->mProfile->mAutoRenewBoosts; }

PodBoostSellButton* BoostStoreShelf::SlotHolding(int boost) {
    for (PodBoostSellButton* slot : mSellButtons)
        if (slot->mBoostId == boost) return slot;
    return nullptr;
}

// An empty slot is one whose mBoostId is -1, so a search for -1 finds it.
PodBoostSellButton* BoostStoreShelf::FirstEmptySlot() { return SlotHolding(-1); }

// ---------------------------------------------------------------------------
// The rules

int BoostStoreShelf::GetOccupiedSlots() {
    return static_cast<int>(std::count_if(mSellButtons.begin(), mSellButtons.end(),
                                          [](PodBoostSellButton* slot) { return slot->mBoostId >= 0; }));
}

int BoostStoreShelf::GetBoostIDFromSellButton(const int& slot) {
    if (slot < 0 || slot >= kSlotCount) return -1;
    return mSellButtons[static_cast<size_t>(slot)]->mBoostId;
}

bool BoostStoreShelf::IsBuyButtonAnimating(const int& boost) {
    return boost >= 0 && boost < kBoostCount && mBuyButtons[static_cast<size_t>(boost)]->IsAnimating();
}

bool BoostStoreShelf::IsSellButtonAnimating(const int& slot) {
    return slot >= 0 && slot < kSlotCount && mSellButtons[static_cast<size_t>(slot)]->IsAnimating();
}

// Three conditions must hold: the buy button's target charge is 0, at most two slots are taken,
// and no slot holds the boost with a charge. A slot that names the boost at charge 0 does not
// itself stand in the way.
bool BoostStoreShelf::canBuyBoost(const int& boost) {
    if (boost < 0 || boost >= kBoostCount) return false;
    if (mBuyButtons[static_cast<size_t>(boost)]->mTargetCharge != 0.0f) return false;
    if (GetOccupiedSlots() > kSlotCount - 1) return false;
    PodBoostSellButton* slot = SlotHolding(boost);
    return slot == nullptr || static_cast<int>(slot->mTargetCharge) == 0;
}

// Only a slot at the full 3 can give its boost back; with 2 charges left the answer is false.
bool BoostStoreShelf::canSellBoost(const int& boost) {
    PodBoostSellButton* slot = boost >= 0 ? SlotHolding(boost) : nullptr;
    return slot != nullptr && static_cast<int>(slot->mTargetCharge) == kFullCharge;
}

void BoostStoreShelf::NotifyBoostPurchased(const int& boost, const bool& pending) {
    if (boost < 0 || boost >= kBoostCount) return;
    const int charge = Service().getRechargeForBoost(boost);
    mBuyButtons[static_cast<size_t>(boost)]->SetCharge(charge, false);
    // The menu calls this after canBuyBoost, which allows at most two taken slots, so one is free
    // here. With a full shelf only the buy button would change.
    if (PodBoostSellButton* slot = FirstEmptySlot()) {
        slot->mBoostId = boost;
        slot->SetCharge(charge, pending, false);
    }
}

void BoostStoreShelf::NotifyBoostSold(const int& boost) {
    if (boost < 0 || boost >= kBoostCount) return;
    mBuyButtons[static_cast<size_t>(boost)]->SetCharge(0, false);
    // Only the charge is lowered here; this method does not touch mBoostId itself, and canBuyBoost
    // allows for a slot that still names the boost at charge 0.
    if (PodBoostSellButton* slot = SlotHolding(boost)) slot->SetCharge(0, false, false);
}

void BoostStoreShelf::ClearSelectedBoosts() {
    for (PodBoostBuyButton* button : mBuyButtons) button->SetCharge(0, true);
    for (PodBoostSellButton* slot : mSellButtons) {
        slot->SetCharge(0, false, true);
        // IsSlotOwed needs this flag, and NotifyBoostPurchased does not set it itself, so it is
        // put back here for the next choice.
        slot->mSellableFlag = true;
    }
}

bool BoostStoreShelf::IsSlotOwed(const int& slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const PodBoostSellButton& button = *mSellButtons[static_cast<size_t>(slot)];
    // The target must equal kFullCharge exactly, so the service's recharge for a boost has to
    // match that constant for a fresh choice to be owed. A slot with 2 paid charges fails on both
    // the flag and the charge.
    return button.mBoostId >= 0 && button.mSellableFlag && button.mTargetCharge == static_cast<float>(kFullCharge);
}

int BoostStoreShelf::GetOwedAmount() {
    int owed = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (IsSlotOwed(slot)) owed += Service().getPriceForBoost(GetBoostIDFromSellButton(slot));
    return owed;
}

// Explains a refusal by looking at the boost before the shelf: full charge, then charges left,
// then three slots taken. With 2 paid charges on a full shelf the player reads about the charges,
// not about the limit.
std::wstring BoostStoreShelf::boostBuyReason(const int& boost) {
    PodBoostSellButton* slot = boost >= 0 ? SlotHolding(boost) : nullptr;
    const int charge = slot != nullptr ? static_cast<int>(slot->mTargetCharge) : 0;
    if (charge > 0) {
        if (charge == kFullCharge) return L"You have selected this Boost already.";
        if (slot->mSellableFlag) return {};
        return StrFormat(L"You have charges remaining of this Boost.  Once you're out of charges, you can purchase it "
                         L"again to use this Boost for %d more games!",
                         Service().getRechargeForBoost(boost));
    }
    if (GetOccupiedSlots() == kSlotCount)
        return StrFormat(L"You already have %d Boosts selected.  A maximum of %d Boosts can be selected at once.",
                         kSlotCount, kSlotCount);
    return L"Not reading this";
}

// Works in three passes whose order matters: first the slots already filled take the service's
// charges, then boosts with charges but no slot are placed, and last the buy buttons follow the
// result. Placing earlier would pick an unpaid slot by outdated flags, and buttons set earlier
// would miss what the slots become.
void BoostStoreShelf::UpdateBoostStatus() {
    FacebookInterface& service = Service();
    const bool autoRenew = AutoRenew();
    bool renewedPaid = false;
    std::vector<int> inSlots;
    for (PodBoostSellButton* slot : mSellButtons) {
        const int boost = slot->mBoostId;
        if (boost < 0) continue;
        inSlots.push_back(boost);
        const int charges = service.getChargesForBoost(boost);
        if (charges > 0) {
            slot->SetCharge(charges, false, false);
            // A boost with charges is paid for, so its price no longer applies; even at 3 charges
            // IsSlotOwed now answers false.
            slot->mSellableFlag = false;
            continue;
        }
        // A pending choice is not bought yet, so the service can report 0 charges for it. Without
        // this test an update would drop it from the shelf when auto-renew is off.
        if (!slot->mChargeFlag) {
            // Out of charges: the boost leaves, or is chosen again at full price.
            if (!autoRenew) {
                slot->SetCharge(0, false, false);
            } else {
                slot->SetCharge(service.getRechargeForBoost(boost), false, false);
                // Has to read the flag before it is set below. A paid boost that ran out has it
                // false, so it counts as renewed; from then on the flag is true and the same boost
                // does not sound again at the next update.
                if (!slot->mSellableFlag) renewedPaid = true;
            }
        }
        slot->mSellableFlag = true;
    }
    if (renewedPaid) mApp->PlaySample(SOUND_AUTORENEW_MULT1);
    for (int boost = 0; boost < kBoostCount; ++boost) {
        if (std::find(inSlots.begin(), inSlots.end(), boost) != inSlots.end()) continue;
        const int charges = service.getChargesForBoost(boost);
        if (charges <= 0) continue;
        PodBoostSellButton* slot = FirstEmptySlot();
        if (slot == nullptr) {
            // Paid charges outrank an unpaid choice: with all three slots taken, the first unpaid
            // one is overwritten.
            auto unpaid = std::find_if(mSellButtons.begin(), mSellButtons.end(),
                                       [](PodBoostSellButton* s) { return s->mSellableFlag; });
            // Three paid boosts already: the service refuses this, so the
            // extra boost stays off the shelf.
            if (unpaid == mSellButtons.end()) continue;
            slot = *unpaid;
        }
        slot->mBoostId = boost;
        slot->SetCharge(charges, false, false);
        slot->mSellableFlag = false;
    }
    for (int boost = 0; boost < kBoostCount; ++boost) {
        const int charges = service.getChargesForBoost(boost);
        PodBoostSellButton* slot = SlotHolding(boost);
        int shown = charges;
        // A pending or renewed boost shows the full recharge although the service may report 0;
        // otherwise the button shows what the service holds, so 1 charge left is passed on as 1.
        if (slot != nullptr && (slot->mChargeFlag || (charges == 0 && autoRenew)))
            shown = service.getRechargeForBoost(boost);
        mBuyButtons[static_cast<size_t>(boost)]->SetCharge(shown, false);
    }
}

// ---------------------------------------------------------------------------
// Layout, motion and drawing

void BoostStoreShelf::SetupForState(int state, int visible, int landscape) {
    InterfaceControl::SetupForState(state, visible, landscape);
    Resize(0, 0, kShelfSize, kShelfSize);
    for (int boost = 0; boost < kBoostCount; ++boost) mBuyButtons[static_cast<size_t>(boost)]->Move(kBuyButtonX[boost], kBuyButtonY);
    for (int slot = 0; slot < kSlotCount; ++slot) mSellButtons[static_cast<size_t>(slot)]->Move(kSlotX[slot], kSlotY);
    ComposeTitle();
}

void BoostStoreShelf::ComposeTitle() {
    const wchar_t* text = L"CHOOSE YOUR BOOSTS";
    switch (Service().GetRareGemOwned()) {
    case kDarozidir: text = L"DAROZIDIR ACTIVATED"; break;
    case kDozaZiz: text = L"DOZ'A ZIZ ACTIVATED"; break;
    case kVevarezIriri: text = L"VEVAREZ IRIRI ACTIVATED"; break;
    default: break;
    }
    mTitle->Clear();
    mTitle->SetComposeFont(FONT_BOOST_TITLE);
    mTitle->SetComposeAlignment(0);
    mTitle->SetComposeColor(Color(255, 255, 0));
    mTitle->AddWrappedText(text, 0);
    mTitle->NewLine(0);
    mTitle->ComposeFinish(1);
}

void BoostStoreShelf::FadeOut(float delay, float end) {
    InterfaceMotion::FadeOut(delay, end);
    mTitle->FadeOut(delay, end);
    for (PodBoostBuyButton* button : mBuyButtons) button->FadeOut(delay, end);
    for (PodBoostSellButton* slot : mSellButtons) slot->FadeOut(delay, end);
}

void BoostStoreShelf::SlideIn(WidgetTransitionSubType direction, float delay, float end) {
    InterfaceMotion::SlideIn(direction, delay, end);
    // Only the shelf and its title slide; the buttons fade in over the same time.
    for (PodBoostSellButton* slot : mSellButtons) slot->FadeIn(delay, end);
    for (PodBoostBuyButton* button : mBuyButtons) button->FadeIn(delay, end);
    mTitle->SlideIn(direction, delay, end);
}

void BoostStoreShelf::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    for (PodBoostBuyButton* button : mBuyButtons) button->SetDisabled(disabled);
    for (PodBoostSellButton* slot : mSellButtons) slot->SetDisabled(disabled);
}

void BoostStoreShelf::Draw(Graphics* g) {
    const float alpha = mAlpha;
    g->SetColorizeImages(true);
    // The dark layer peaks at 148 of 255, so it stays translucent: at mAlpha 0.5 it is 74.
    g->SetColor(Color(0, 0, 0, static_cast<int>(alpha * kDarkAlpha)));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    Image* backplate = IMAGE_BOOST_SCREEN_BACKPLATE;
    if (backplate != nullptr) g->DrawImage(backplate, 2, 23);
    Image* gem = nullptr;
    int gemY = 18;
    switch (Service().GetRareGemOwned()) {
    case kDarozidir: gem = IMAGE_BOOST_SCREEN_DAROZIDIR; gemY = 22; break;
    case kDozaZiz: gem = IMAGE_BOOST_SCREEN_DOZAZIZ; break;
    case kVevarezIriri: gem = IMAGE_BOOST_SCREEN_IRIRI; break;
    default: break;
    }
    if (gem != nullptr) {
        // Half the backplate less half the gem: widths of 316 and 60 give 158 - 30 = 128. The
        // holder then goes right of the gem and, mirrored, left of it.
        const int x = WidthOf(backplate) / 2 - gem->GetWidth() / 2;
        g->DrawImage(gem, x, gemY);
        if (Image* holder = IMAGE_RARE_GEM_HOLDER_RIGHT) {
            g->DrawImage(holder, x + gem->GetWidth(), kHolderY);
            g->DrawImageMirror(holder, x - holder->GetWidth(), kHolderY, true);
        }
    }
    // An index outside 0 to 4 draws no arrow. For boost 2, whose button is moved to x 137, the
    // arrow stands at 149.
    if (Image* arrow = IMAGE_HIGHLIGHT_ARROW; arrow != nullptr && mHighlightedBoost >= 0 && mHighlightedBoost < kBoostCount)
        g->DrawImage(arrow, mBuyButtons[static_cast<size_t>(mHighlightedBoost)]->mX + kArrowOffsetX, kArrowY);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
