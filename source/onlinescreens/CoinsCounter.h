#pragma once
// The coin balance of the one-minute mode's screens: a large coin and the
// balance with separators, rolled towards a new balance instead of jumping,
// an optional add-coins button (reported to the listener under the button
// id) and, on the boost menu, a cost register of the boosts chosen.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class ButtonListener;
class FacebookInterface;
class Image;
class PodSpecialButton;

class CoinsCounter : public InterfaceControl {
public:
    static constexpr int kCoinRollTicks = 100;
    static constexpr int kRegisterRollTicks = 25;

    CoinsCounter(int buttonId, bool addCoinsButton, bool showRegister, bool shortStyle, FacebookInterface* service,
                 ButtonListener* listener);
    ~CoinsCounter() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;

    // Immediate: shown at once; otherwise rolled over a second.
    void SetCoinTotal(const int& total, const bool& immediate);
    // The register rolls by the delta over a quarter second.
    void AdjustCoinTotal(const int& delta);
    void SetRegisterTotal(const int& total);
    bool canBuyBoost();
    void SetupForState(int state, int visible, int landscape);
    void FadeOut(float delay, float end);
    void SlideIn(WidgetTransitionSubType direction, float delay, float end);

    // One step of `shown` towards `target` by `step`, never past it. Made
    // in 64 bits, as RollStep: the figures may lie anywhere in an int.
    static int RollTowards(int shown, int target, int step);
    // The per-tick step of a roll over `ticks`: at least 1, so that a small
    // difference still arrives.
    static int RollStep(int64_t difference, int ticks);

    int mCoinTotal = 0;
    int mDisplayedCoins = 0;
    int mCoinStep = 0;
    int mRegisterTotal = 0;
    int mRegisterStep = 0;
    int mDisplayedRegister = 0;
    PodSpecialButton* mAddCoinsButton = nullptr;
    FacebookInterface* mFacebookInterface;
    Image* mCoinImage;
    Image* mBackgroundImage;
    Image* mButtonImage;
    Image* mButtonSelectedImage;
    bool mShowRegister;
    bool mShortStyle;
    int mLandscape = 0;
    int mState = 0;

private:
    TPoint<int> CoinPosition(int textWidth);
};

} // namespace Nuzo
