#pragma once
// The screen after a coin purchase (slot 21; state 38, or 39 when the store
// was opened from the rare gem harvest offer): over the dimmed backdrop a red
// box with "Congratulations!", a money sack on a turning sunburst and the
// number of coins bought, and a back arrow that goes on towards the next
// game: the harvest offer when a rare gem waits, else the boost menu.

#include "NuzoAppFramework/images/SharedImage.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "source/interface/InterfaceWidget.h"
#include "source/interface/SlicedDialog.h"
#include "source/onlinescreens/OnlineBackdrop.h"
#include "source/toolkit/KeyInterpolator.h"

#include <string>

namespace Nuzo {

class FancyTextWidget;
class PodSpecialButton;
class ZorORAre;

class ThankYouScreenControl : public SlicedDialog {
public:
    static constexpr int kWidth = 314;
    static constexpr int kHeight = 300;

    explicit ThankYouScreenControl(ZorORAre* app);
    ~ThankYouScreenControl() override;

    void Draw(Graphics* g) override;
    virtual void SetupForState(int state, int visible, int landscape);
    void SetMessage();
    // The thank-you text for a number of coins, grouped by thousands; a
    // negative count leaves the number out.
    static std::wstring MessageText(int coins);

    int mCoinsBought = 0;
    FancyTextWidget* mMessage = nullptr;
    ZorORAre* mApp;

    // One angle for every draw of the box, never reset.
    static float fRot;
};

class ThankYouScreen : public InterfaceWidget, public ButtonListener {
public:
    static constexpr int kContinueButtonId = 0;

    explicit ThankYouScreen(ZorORAre* app);
    ~ThankYouScreen() override;

    void Draw(Graphics* g) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    void SetCoinBought(const int& coins);
    // Worker thread: loads the backdrop pair into mBackdrop.
    void PrepareBackgroundImage();
    // Main thread: waits for the worker, then installs the pair.
    void ProcessLevelImages();

    ZorORAre* mGame;
    bool mNeedBackground = true;
    // The backdrop pair while it loads.
    OnlineBackdrop mBackdrop;
    ThankYouScreenControl* mControl = nullptr;
    PodSpecialButton* mContinueButton = nullptr;
    KeyInterpolator<float> mFade;
};

// Gives the thank-you screen in the application's slot the coins a purchase
// bought; every screen that hears the store's result does it through here.
void SetThankYouCoinsBought(ZorORAre& app, int coins);

} // namespace Nuzo
