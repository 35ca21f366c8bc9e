#pragma once
// The base of the game's animated controls (labels, rich text, images,
// panels and most game controls): a widget that fades and slides on key
// interpolators stepped once per update tick, and draws with mAlpha.

#include "NuzoAppFramework/widgets/Widget.h"
#include "source/interface/InterfaceMotion.h"

namespace Nuzo {

class InterfaceControl : public Widget, public InterfaceMotion {
public:
    InterfaceControl();
    ~InterfaceControl() override;

    // Advances the motion by one tick while the control is visible; a hidden
    // control keeps its place in the motion and continues when shown again.
    void Update() override;

    // In a manager's tree, visible, and every ancestor up to the manager visible.
    bool IsEffectivelyVisible();
    // Screens call this while they lay themselves out; controls that follow
    // the interface state shadow it.
    void SetupForState(int state, int visible, int param);
};

} // namespace Nuzo
