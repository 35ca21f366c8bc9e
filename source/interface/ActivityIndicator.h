#pragma once
// The spinning throbber shown while the game waits for the network. It fades
// in and out at its own fixed rate and runs the throbber's animation from
// the ticks it has been shown; its animation time restarts at every show
// from hidden.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class ActivityIndicator : public InterfaceControl {
public:
    static constexpr float kFadeStep = 0.04f;  // 25 ticks for a full fade

    // Sized to one cel of IMAGE_THROBBER.
    ActivityIndicator();
    ~ActivityIndicator() override;

    void Update() override;
    void Draw(Graphics* g) override;

    // With fade it fades in from where it is; without, it is at full opacity
    // at once.
    void Show(bool fade);
    // With fade Update fades it out and then hides it; without, it hides now.
    void Hide(bool fade);

    int mAnimTick = 0;  // ticks the throbber has been animating, 0 while hidden

private:
    // Counts an animation tick while visible; back to 0 when hidden.
    void CountAnimTick();
};

}  // namespace Nuzo
