#pragma once
// The shelf of the boost menu: five buy buttons, one per boost, and three
// slots above them for the boosts chosen for the next one-minute game. It
// keeps the shelf's rules (at most three boosts; a boost chosen during this
// visit can be taken back; paid charges from earlier games sit in a slot for
// free; a boost whose charges ran out leaves, or with auto-renew comes back
// at full price), the owed amount and the text of a refused choice. It never
// talks to the player itself: the menu receives every button event.
//
// A choice lives in the buttons: a slot's mSellableFlag says its price still
// applies (unpaid), its mChargeFlag that it was chosen during this visit and
// not bought yet (pending).

#include "source/interface/InterfaceControl.h"
#include "source/interface/PodBoostButtons.h"
#include "source/interface/WidgetTransitionSubType.h"

#include <string>
#include <vector>

namespace Nuzo {

class ButtonListener;
class FacebookInterface;
class FancyTextWidget;
class ZorORAre;

class BoostStoreShelf : public InterfaceControl, public BoostSlotCounter {
public:
    static constexpr int kBoostCount = 5;
    static constexpr int kSlotCount = 3;
    static constexpr int kFirstSlotId = 6;
    static constexpr int kFullCharge = 3;

    BoostStoreShelf(ZorORAre* app, ButtonListener* listener);
    ~BoostStoreShelf() override;

    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;

    int GetOccupiedSlots() override;
    int GetBoostIDFromSellButton(const int& slot);
    bool IsBuyButtonAnimating(const int& boost);
    bool IsSellButtonAnimating(const int& slot);
    bool canBuyBoost(const int& boost);
    bool canSellBoost(const int& boost);
    void NotifyBoostPurchased(const int& boost, const bool& pending);
    void NotifyBoostSold(const int& boost);
    void ClearSelectedBoosts();
    // The slot holds a boost chosen at full price and not paid for: the
    // register charges for it and PLAY buys it.
    bool IsSlotOwed(const int& slot);
    int GetOwedAmount();
    std::wstring boostBuyReason(const int& boost);
    // Brings the choices in line with the service's charges (on every
    // synchronised status).
    void UpdateBoostStatus();

    void SetupForState(int state, int visible, int landscape);
    void FadeOut(float delay, float end);
    void SlideIn(WidgetTransitionSubType direction, float delay, float end);

    int mHighlightedBoost = 0;
    std::vector<PodBoostBuyButton*> mBuyButtons;
    std::vector<PodBoostSellButton*> mSellButtons;
    FancyTextWidget* mTitle = nullptr;
    ZorORAre* mApp;

private:
    FacebookInterface& Service();
    // The first slot holding the boost, or null.
    PodBoostSellButton* SlotHolding(int boost);
    PodBoostSellButton* FirstEmptySlot();
    bool AutoRenew();
    void ComposeTitle();
};

} // namespace Nuzo
