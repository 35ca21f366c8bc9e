// WidgetManager: single-touch dispatch and hover tracking. A press captures
// the top-most enabled widget under the finger; moves and the release go to
// that widget; the hovered widget follows the finger while it is down.

#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY) {
    bool found = false;
    Widget* widget = GetWidgetAtHelper(x, y, mWidgetFlags, &found, localX, localY);
    if (widget != nullptr && widget->mDisabled)
        return nullptr;
    return widget;
}

void WidgetManager::LeaveOverWidget() {
    Widget* widget = mOverWidget;
    if (widget == nullptr)
        return;
    mOverWidget = nullptr;
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mShowsFinger)
        widget->ShowFinger(false);
}

void WidgetManager::EnterOverWidget(Widget* widget) {
    mOverWidget = widget;
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mShowsFinger)
        widget->ShowFinger(true);
}

void WidgetManager::MousePosition(int x, int y) {
    const int oldX = mLastTouchX;
    const int oldY = mLastTouchY;
    mLastTouchX = x;
    mLastTouchY = y;

    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAt(x, y, &localX, &localY);
    if (widget == mOverWidget) {
        if ((x == oldX && y == oldY) || widget == nullptr)
            return;
        widget->MouseMove(localX, localY);
        return;
    }
    LeaveOverWidget();
    if (widget != nullptr) {
        EnterOverWidget(widget);
        widget->MouseMove(localX, localY);
    }
}

void WidgetManager::RehupMouse() {
    if (mTouchWidget == nullptr) {
        if (mTouchMoved)
            MousePosition(mLastTouchX, mLastTouchY);
        return;
    }
    if (mOverWidget != nullptr && GetWidgetAt(mLastTouchX, mLastTouchY, nullptr, nullptr) != mTouchWidget)
        LeaveOverWidget();
}

void WidgetManager::MakeTouchLocal(_Touch* touch, Widget* widget) {
    const TPoint<int> origin = widget->GetAbsPos();
    touch->mX -= static_cast<float>(origin.mX);
    touch->mY -= static_cast<float>(origin.mY);
    touch->mPrevX -= static_cast<float>(origin.mX);
    touch->mPrevY -= static_cast<float>(origin.mY);
}

void WidgetManager::TouchBegan(_Touch* touch) {
    mLastInputUpdateCount = mUpdateCount;
    mActualDownButtons |= 1;
    const int x = TouchCoordinate(touch->mX);
    const int y = TouchCoordinate(touch->mY);
    // Hover enter and move come before the press.
    MousePosition(x, y);

    Widget* hit = GetWidgetAt(x, y, nullptr, nullptr);
    // A capture that was never released keeps the touch.
    Widget* target = mTouchWidget != nullptr ? mTouchWidget : hit;
    mDownButtons |= 1;
    if (target == nullptr)
        return;

    MakeTouchLocal(touch, target);
    mTouchWidget = target;
    if (target->WantsFocus())
        SetFocus(target);
    target->mIsDown = true;
    target->TouchBegan(touch);
}

void WidgetManager::TouchMoved(_Touch* touch) {
    mLastInputUpdateCount = mUpdateCount;
    mTouchMoved = true;
    mLastTouchX = TouchCoordinate(touch->mX);
    mLastTouchY = TouchCoordinate(touch->mY);
    // Without a press there is no hover tracking.
    Widget* captured = mTouchWidget;
    if (captured == nullptr)
        return;

    const bool over = GetWidgetAt(mLastTouchX, mLastTouchY, nullptr, nullptr) == captured;
    MakeTouchLocal(touch, captured);
    captured->TouchMoved(touch);
    // The widget may have given up the capture (left the tree, went modal-under)
    // while handling the move; then it must not be hovered again.
    if (mTouchWidget != captured)
        return;
    if (over && mOverWidget == nullptr)
        EnterOverWidget(captured);
    else if (!over && mOverWidget != nullptr)
        LeaveOverWidget();
}

void WidgetManager::TouchEnded(_Touch* touch) {
    mLastInputUpdateCount = mUpdateCount;
    mActualDownButtons &= ~1;
    Widget* captured = mTouchWidget;
    if (captured != nullptr && (mDownButtons & 1)) {
        if ((mDownButtons & ~1) == 0)
            mTouchWidget = nullptr;
        mDownButtons &= ~1;
        MakeTouchLocal(touch, captured);
        captured->mIsDown = false;
        captured->TouchEnded(touch);
    } else {
        mDownButtons &= ~1;
    }
    // A finger that lifts hovers nothing.
    MousePosition(NO_TOUCH_MOUSE_POS.mX, NO_TOUCH_MOUSE_POS.mY);
}

void WidgetManager::TouchesCanceled() {}

} // namespace Nuzo
