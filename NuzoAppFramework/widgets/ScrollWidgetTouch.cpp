// ScrollWidget: taps and drags. Touch points arrive in the scroll widget's
// own coordinates. A touch first goes, as a tap, to the widget under the
// finger inside the client; once it has moved 4 points on a scrolling axis
// it is a drag, the tapped widget is cancelled, and the finger moves the
// client.

#include <algorithm>
#include <cmath>

#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidgetListener.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

namespace {

constexpr float kDragThreshold = 4.0f;
// Seconds over which the finger's speed is averaged.
constexpr double kVelocityWindow = 0.1;

}  // namespace

Widget* ScrollWidget::FindTapTarget(int x, int y) {
    // The client keeps the manager's hit test out; for this one test it lets
    // it in, so the widget under the finger inside it can be found.
    const int flags = (mWidgetManager != nullptr ? mWidgetManager->GetWidgetFlags() : 0) | WIDGET_FLAG_HIT_TEST;
    const int removed = mClient->mFlagsMod.mRemoveFlags;
    mClient->mFlagsMod.mRemoveFlags &= ~WIDGET_FLAG_HIT_TEST;
    bool found = false;
    Widget* hit = mClient->GetWidgetAtHelper(x - mClient->mX, y - mClient->mY, flags, &found, nullptr, nullptr);
    mClient->mFlagsMod.mRemoveFlags = removed;
    return hit != nullptr && !hit->mDisabled ? hit : mClient;
}

void ScrollWidget::MakeLocalToTarget(_Touch* touch) {
    const TPoint<int> own = GetAbsPos();
    const TPoint<int> target = mTouchTarget->GetAbsPos();
    const float dx = static_cast<float>(target.mX - own.mX);
    const float dy = static_cast<float>(target.mY - own.mY);
    touch->mX -= dx;
    touch->mY -= dy;
    touch->mPrevX -= dx;
    touch->mPrevY -= dy;
}

void ScrollWidget::DropTarget() {
    if (mTouchTarget == nullptr)
        return;
    // Neither pressed nor hovered is left behind on a widget the touch left.
    mTouchTarget->mIsDown = false;
    mTouchTarget->mIsOver = false;
    mTouchTarget = nullptr;
}

void ScrollWidget::CancelTarget() {
    if (mTouchTarget == nullptr)
        return;
    mTouchTarget->TouchesCanceled();
    DropTarget();
}

void ScrollWidget::ForgetLeavingWidget(Widget* widget) {
    // Only the target itself: while a widget under it leaves, it stays.
    if (widget == mTouchTarget)
        CancelTarget();
}

void ScrollWidget::TouchBegan(_Touch* touch) {
    if (mClient == nullptr)
        return;
    if (mAnimating) {
        mAnimating = false;
        if (mListener != nullptr)
            mListener->ScrollTargetInterrupted(this);
    }
    mTouchStart = TPoint<float>(touch->mX, touch->mY);
    mOffsetAtTouchStart = mScrollOffset =
        TPoint<float>(static_cast<float>(mClient->mX), static_cast<float>(mClient->mY));
    mLastTouchTime = touch->mTimestamp;
    mDragging = false;
    if (mTouchTarget == nullptr)
        mTouchTarget = FindTapTarget(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY));
    MakeLocalToTarget(touch);
    mTouchTarget->mIsDown = true;
    mTouchTarget->mIsOver = true;
    mTouchTarget->TouchBegan(touch);
}

void ScrollWidget::TouchMoved(_Touch* touch) {
    if (mClient == nullptr)
        return;
    if (!mDragging) {
        const bool horizontal =
            (mActiveAxes & SCROLL_HORIZONTAL) && std::fabs(touch->mX - mTouchStart.mX) >= kDragThreshold;
        const bool vertical =
            (mActiveAxes & SCROLL_VERTICAL) && std::fabs(touch->mY - mTouchStart.mY) >= kDragThreshold;
        mDragging = horizontal || vertical;
        if (mDragging)
            CancelTarget();
    }
    if (mDragging) {
        TouchMotion(touch);
        return;
    }
    if (mTouchTarget == nullptr)
        return;
    // Hover follows the finger over the tapped widget, in its parent's terms.
    const TPoint<int> parent = mTouchTarget->mParent->GetAbsPos();
    const TPoint<int> own = GetAbsPos();
    const bool over = mTouchTarget->GetInsetRect().Contains(TouchCoordinate(touch->mX) + own.mX - parent.mX,
                                                            TouchCoordinate(touch->mY) + own.mY - parent.mY);
    if (!over && mTouchTarget->mIsOver) {
        mTouchTarget->mIsOver = false;
        mTouchTarget->MouseLeave();
    } else if (over && !mTouchTarget->mIsOver) {
        mTouchTarget->mIsOver = true;
        mTouchTarget->MouseEnter();
    }
    MakeLocalToTarget(touch);
    mTouchTarget->TouchMoved(touch);
}

void ScrollWidget::TouchMotion(_Touch* touch) {
    const TPoint<float> point(touch->mX, touch->mY);
    const double dt = touch->mTimestamp - mLastTouchTime;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(mActiveAxes & (axis == 0 ? SCROLL_HORIZONTAL : SCROLL_VERTICAL)))
            continue;
        float& offset = axis == 0 ? mScrollOffset.mX : mScrollOffset.mY;
        float& velocity = axis == 0 ? mVelocity.mX : mVelocity.mY;
        const float low = axis == 0 ? mMinOffset.mX : mMinOffset.mY;
        const float high = axis == 0 ? mMaxOffset.mX : mMaxOffset.mY;
        const float p = (axis == 0 ? point.mX - mTouchStart.mX + mOffsetAtTouchStart.mX
                                   : point.mY - mTouchStart.mY + mOffsetAtTouchStart.mY);
        if (p < low || p > high) {
            // Past an end the client gives half the overshoot (or none).
            velocity = 0.0f;
            const float limit = p < low ? low : high;
            offset = mBounce ? p + (limit - p) * 0.5f : limit;
            continue;
        }
        if (dt > 0.0) {
            const float weight = static_cast<float>(std::min(dt / kVelocityWindow, 1.0));
            velocity = (1.0f - weight) * velocity + weight * (p - offset) / static_cast<float>(dt);
        }
        offset = p;
    }
    mLastTouchTime = touch->mTimestamp;
    MoveClientToOffset();
}

void ScrollWidget::TouchEnded(_Touch* touch) {
    if (mClient == nullptr)
        return;
    if (mDragging) {
        TouchMotion(touch);
        mDragging = false;
        return;
    }
    if (mTouchTarget == nullptr)
        return;
    MakeLocalToTarget(touch);
    Widget* target = mTouchTarget;
    target->mIsDown = false;
    target->TouchEnded(touch);
    DropTarget();
}

void ScrollWidget::MouseUp(int, int, int) { TouchesCanceled(); }

void ScrollWidget::TouchesCanceled() {
    if (!mDragging)
        CancelTarget();
    mDragging = false;
}

}  // namespace Nuzo
