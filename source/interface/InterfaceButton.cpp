/*
 * Joins a push button to the shared motion steps, with the position keys serving as the moving
 * flag. A slide fills the keys, Update steps through them and later clears them, and the press and
 * release handlers pass input on only while they are empty.
 */
#include "source/interface/InterfaceButton.h"

namespace Nuzo {

InterfaceButton::InterfaceButton(int id, ButtonListener* listener)
    : ButtonWidget(id, listener), InterfaceMotion(static_cast<Widget&>(*this)) {}

InterfaceButton::~InterfaceButton() = default;

void InterfaceButton::Update() {
    ButtonWidget::Update();
    if (!mVisible || StepMotion())
        return;
    // With the end at tick 30, step 30 returns true and this runs on the next visible update. The
    // end is then 0 while the tick stays at 30, so the test fails until a new motion starts.
    if (mMotionTick == mMotionEnd) {
        mMotionEnd = 0;
        mPositionKeys.Clear();
    }
}

void InterfaceButton::MouseDown(int x, int y, int clickCount) {
    if (!IsMoving())
        ButtonWidget::MouseDown(x, y, clickCount);
}

void InterfaceButton::MouseDown(int x, int y, int button, int clicks) {
    if (!IsMoving())
        ButtonWidget::MouseDown(x, y, button, clicks);
}

void InterfaceButton::MouseUp(int x, int y, int clickCount) {
    if (!IsMoving())
        ButtonWidget::MouseUp(x, y, clickCount);
}

void InterfaceButton::MouseUp(int x, int y, int button, int clicks) {
    if (!IsMoving())
        ButtonWidget::MouseUp(x, y, button, clicks);
}

bool InterfaceButton::IsMoving() const { return !mPositionKeys.Empty(); }

void InterfaceButton::ClearPositionTwerp() {
    mPositionKeys.Clear();
    mMotionTick = 0;
    mMotionEnd = 0;
}

void InterfaceButton::MoveCentered(int x, int y) { Move(x - mWidth / 2, y - mHeight / 2); }

void InterfaceButton::ResizeCentered(int cx, int cy, int width, int height) {
    Resize(cx - width / 2, cy - height / 2, width, height);
}

int InterfaceButton::GetLayoutWidth(int rowWidth) const {
    return static_cast<int>(static_cast<float>(rowWidth) * mLayoutWidthFactor);
}

} // namespace Nuzo
