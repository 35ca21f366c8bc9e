/*
 * Runs fades and slides by tick. Each starter clears the old keys and tick through RestartMotion,
 * then sets two keys, at the delay and at the end; StepMotion, called from the derived widget's
 * update, counts up and reads them. Starting one motion therefore drops the other: a fade and a
 * slide do not run together.
 */
#include "source/interface/InterfaceMotion.h"

#include "NuzoAppFramework/widgets/Widget.h"
#include "source/interface/SecondsToTicks.h"

namespace Nuzo {

void InterfaceMotion::RestartMotion(float end) {
    mPositionKeys.Clear();
    mAlphaKeys.Clear();
    mMotionTick = 0;
    mMotionEnd = SecondsToTicks(end);
}

void InterfaceMotion::FadeIn(float delay, float end) {
    RestartMotion(end);
    mAlphaKeys.SetKey(SecondsToTicks(delay), 0.0f, false, true);
    mAlphaKeys.SetKey(SecondsToTicks(end), 1.0f, false, true);
    mAlpha = 0.0f;
    mMotionWidget.SetVisible(true);
}

void InterfaceMotion::FadeOut(float delay, float end) {
    RestartMotion(end);
    mAlphaKeys.SetKey(SecondsToTicks(delay), 1.0f, false, true);
    mAlphaKeys.SetKey(SecondsToTicks(end), 0.0f, false, true);
    mAlpha = 1.0f;
}

void InterfaceMotion::SlideIn(WidgetTransitionSubType side, float delay, float end) {
    // The place at the time of the call is the target, so the widget has to be laid out before it
    // slides in.
    const TPoint<int> target(mMotionWidget.mX, mMotionWidget.mY);
    RestartMotion(end);
    mPositionKeys.SetKey(SecondsToTicks(delay), SlideStart(side, target), false, true);
    mPositionKeys.SetKey(SecondsToTicks(end), target, true, true);
    mAlpha = 1.0f;
    mMotionWidget.SetVisible(true);
}

// Only the coordinate across the edge changes. A widget 100 wide with target (40, 60) in a parent
// 320 wide starts at (-100, 60) from the left and at (320, 60) from the right.
TPoint<int> InterfaceMotion::SlideStart(WidgetTransitionSubType side, TPoint<int> target) const {
    const WidgetContainer* parent = mMotionWidget.mParent;
    // Without a parent there is no edge to come in from.
    if (parent == nullptr)
        return target;
    switch (side) {
    case TRANSITION_SUBTYPE_RIGHT:
        return TPoint<int>(parent->mWidth, target.mY);
    case TRANSITION_SUBTYPE_LEFT:
        return TPoint<int>(-mMotionWidget.mWidth, target.mY);
    case TRANSITION_SUBTYPE_TOP:
        return TPoint<int>(target.mX, -mMotionWidget.mHeight);
    case TRANSITION_SUBTYPE_BOTTOM:
        return TPoint<int>(target.mX, parent->mHeight);
    }
    return target;
}

bool InterfaceMotion::StepMotion() {
    if (mMotionTick >= mMotionEnd)
        return false;
    // Counting before reading makes the last step read the keys exactly at the end tick, where the
    // second key was set.
    ++mMotionTick;
    const float tick = static_cast<float>(mMotionTick);
    if (!mPositionKeys.Empty()) {
        const TPoint<int> position = mPositionKeys(tick);
        mMotionWidget.Move(position.mX, position.mY);
    }
    if (!mAlphaKeys.Empty())
        mAlpha = mAlphaKeys(tick);
    return true;
}

} // namespace Nuzo
