#pragma once
// The small motion system shared by the animated controls and buttons: fade
// in, fade out and slide in from an edge of the parent, each between a start
// delay and an end time in seconds. Two key interpolators, one for the
// position and one for an opacity that the derived widget draws with, are
// read once per update tick while the motion runs.
//
// Key ticks are absolute, counted from the start of the motion (tick 0), so
// during the delay the first key's value holds: a fading-in widget stays at
// opacity 0 and a sliding widget waits outside its parent.

#include "NuzoAppFramework/geometry/Point.h"
#include "source/interface/WidgetTransitionSubType.h"
#include "source/toolkit/KeyInterpolator.h"

namespace Nuzo {

class Widget;

class InterfaceMotion {
public:
    InterfaceMotion(const InterfaceMotion&) = delete;
    InterfaceMotion& operator=(const InterfaceMotion&) = delete;

    // Opacity 0 until delay, rising at constant speed to 1 at end; shows the widget.
    void FadeIn(float delay, float end);
    // Opacity 1 until delay, falling at constant speed to 0 at end. The
    // widget stays visible at opacity 0; its owner hides or removes it. Any
    // slide under way stops where it is.
    void FadeOut(float delay, float end);
    // From just outside the parent on the given side to the current
    // position: leaves at full speed at delay and comes to rest at end. The
    // widget moves from the next update tick on; shows the widget.
    void SlideIn(WidgetTransitionSubType side, float delay, float end);

    int mMotionEnd = 0;   // tick at which the current motion ends
    int mMotionTick = 0;  // ticks since the current motion started
    KeyInterpolator<TPoint<int>> mPositionKeys;
    KeyInterpolator<float> mAlphaKeys;
    float mAlpha = 1.0f;  // 0 to 1, for the derived widget's drawing

protected:
    explicit InterfaceMotion(Widget& widget) : mMotionWidget(widget) {}
    ~InterfaceMotion() = default;

    // One tick of the motion under way: moves the widget and sets the
    // opacity from the keys. False (and nothing changes) once it has ended.
    bool StepMotion();

private:
    // Clears both key sets and starts a motion that ends at the given time.
    void RestartMotion(float end);
    // Where a slide from the side starts, for a widget now at target.
    TPoint<int> SlideStart(WidgetTransitionSubType side, TPoint<int> target) const;

    Widget& mMotionWidget;
};

} // namespace Nuzo
