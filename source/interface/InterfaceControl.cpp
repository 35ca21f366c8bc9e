/*
 * Steps a control's motion after the ordinary widget update, and tells whether the control can be
 * seen by walking up its chain of parents.
 */
#include "source/interface/InterfaceControl.h"

#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

InterfaceControl::InterfaceControl() : InterfaceMotion(static_cast<Widget&>(*this)) {}

InterfaceControl::~InterfaceControl() = default;

void InterfaceControl::Update() {
    Widget::Update();
    if (mVisible)
        StepMotion();
}

bool InterfaceControl::IsEffectivelyVisible() {
    if (mWidgetManager == nullptr || !mVisible)
        return false;
    for (WidgetContainer* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->mParent) {
        // Reaching the manager settles the answer, so its own visibility is not consulted. An
        // ancestor that is not a Widget fails the cast below and is passed over.
        if (ancestor == mWidgetManager)
            return true;
        const Widget* widget = dynamic_cast<const Widget*>(ancestor);
        if (widget != nullptr && !widget->mVisible)
            return false;
    }
    // The chain of parents ends without reaching the manager.
    return false;
}

void InterfaceControl::SetupForState(int, int, int) {}

} // namespace Nuzo
