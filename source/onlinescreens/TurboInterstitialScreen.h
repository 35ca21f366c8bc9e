#pragma once
// The base of the one-minute mode's full-screen messages: a centred rich-text
// message box over a stretched alert background, the screen's buttons
// stacked along the bottom edge, fading in and out with the interface
// transactions.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class FancyTextWidget;
class ImageWidget;
class ZorORAre;

class TurboInterstitialScreen : public InterfaceWidget, public ButtonListener {
public:
    explicit TurboInterstitialScreen(ZorORAre* app);
    ~TurboInterstitialScreen() override;

    void Draw(Graphics*) override {}

    // Visible, sized to the screen, the box cleared for centred white text.
    void BeginMessage(int state, int visible, int landscape);
    // The box centred in the space above the buttons (rect's top is the top
    // button's upper edge) on a background reaching past both side edges.
    void LayoutMessageBox(TRect<int>& rect);
    // Fades; each returns its length in seconds.
    float TransitionInMessageBox();
    float TransitionOutMessageBox();

    ZorORAre* mGame;
    ImageWidget* mBackground = nullptr;
    FancyTextWidget* mMessageBox = nullptr;
};

} // namespace Nuzo
