#pragma once
// The boost store's two buttons. A buy button stands for one of the five
// boosts; a sell button is one of the three slots that hold the boosts armed
// for the next one-minute game. Both draw the boost's icon, a fill that rises
// with the boost's charge and a short coloured text (price, "FREE" or the
// charges left). The displayed charge moves toward the target charge by
// kChargeStep a tick, so a change of charge counts up or down on screen.

#include "source/interface/PodButton.h"

namespace Nuzo {

class FacebookInterface;

// What a buy button asks of the shelf it stands on.
class BoostSlotCounter {
public:
    virtual ~BoostSlotCounter() = default;
    // Slots holding a boost, 0 to 3.
    virtual int GetOccupiedSlots() = 0;
};

// The common count animation and fill arithmetic of both boost buttons.
class PodBoostButton : public PodButton {
public:
    static constexpr float kChargeStep = 0.15f;
    static constexpr float kFullCharge = 3.0f;

    PodBoostButton(int id, FacebookInterface* service, ButtonListener* listener);
    ~PodBoostButton() override;

    // The button update, then one step of the shown charge.
    void Update() override;
    bool IsAnimating() const { return mShownCharge != mTargetCharge; }

    // Rows of a fill `fillHeight` high that a charge shows out of `recharge`;
    // none while the recharge is unknown (0 for a boost the service has not
    // priced yet), never more than the whole fill.
    static int FillRows(float charge, int recharge, int fillHeight);

    FacebookInterface* mService;
    int mBoostId;
    float mShownCharge = 0.0f;
    float mTargetCharge = 0.0f;

protected:
    // A running count jumps to its end, the new target is set, and
    // `immediate` shows it at once.
    void SetTarget(int charge, bool immediate);
    // The bottom rows of the fill image for the shown charge, at (x, y) of
    // the fill's top.
    void DrawFill(Graphics* g, Image* fill, int x, int y, int recharge);
    // White at the button's opacity, half of it while held.
    Color IconColor();
    // "FREE", the charges left or the price; the x suits each text.
    struct Caption {
        std::wstring text;
        int x = 0;
    };
    Caption ChargeCaption(int price, int freeX, int leftX, int priceX) const;
};

class PodBoostBuyButton : public PodBoostButton {
public:
    PodBoostBuyButton(int id, int boostId, FacebookInterface* service, BoostSlotCounter* shelf,
                      ButtonListener* listener);
    ~PodBoostBuyButton() override;

    void SetCharge(const int& n, const bool& immediate) { SetTarget(n, immediate); }
    void Draw(Graphics* g) override;

    BoostSlotCounter* mShelf;
};

class PodBoostSellButton : public PodBoostButton {
public:
    PodBoostSellButton(int id, FacebookInterface* service, ButtonListener* listener);
    ~PodBoostSellButton() override;

    // `flag` is kept for the shelf (the choice is pending: made during this
    // visit and not bought yet). An immediate 0 empties the slot.
    void SetCharge(const int& n, const bool& flag, const bool& immediate);
    // The count step; a slot whose shown charge reaches 0 empties itself.
    void Update() override;
    void Draw(Graphics* g) override;

    // The slot's price applies (the boost in it is not paid for).
    bool mSellableFlag = true;
    bool mChargeFlag = false;
};

} // namespace Nuzo
