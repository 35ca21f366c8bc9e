#pragma once
// The full-screen backdrop behind the menus (slot 2): the menu background
// picture for the current orientation. When the menus come up over a game or
// over the online hub, the game's own backdrop fades out over the first half
// of the transaction and the menu background fades in over the second half.
// It never fades out itself: leaving the menus hides it at once.

#include "NuzoAppFramework/images/SharedImage.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class Image;
class ZorORAre;

class BackgroundWidget : public InterfaceWidget {
public:
    // Length of the cross-fade, which holds the transaction open.
    static constexpr float kCrossFadeSeconds = 0.8f;

    explicit BackgroundWidget(ZorORAre* app);
    ~BackgroundWidget() override;

    void Draw(Graphics* g) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    // The menu background of the current orientation.
    Image* mImage = nullptr;
    // The game backdrop being faded out; empty without a cross-fade.
    SharedImageRef mFadeFromImage;

private:
    // A game or the online hub is on screen, whose backdrop to fade from.
    bool BackdropShowing() const;

    ZorORAre* mGame;
};

} // namespace Nuzo
