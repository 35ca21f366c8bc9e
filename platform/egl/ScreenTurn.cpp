#include "platform/egl/ScreenTurn.h"

#include "NuzoAppFramework/shell/Orientation.h"

namespace Nuzo {

namespace {
// A quarter turn anticlockwise as seen with y pointing down, and its inverse:
// whole numbers only, so every screen pixel lands on a window pixel.
TurnPoint TurnBack(TurnPoint p, int quarters) {
    for (int i = 0; i < quarters; ++i) p = {p.y, -p.x};
    return p;
}
TurnPoint TurnForward(TurnPoint p, int quarters) {
    for (int i = 0; i < quarters; ++i) p = {-p.y, p.x};
    return p;
}
} // namespace

void ScreenTurn::SetOrientation(int interfaceOrientation) {
    mQuarterTurns = OrientationQuarterTurns(interfaceOrientation);
}

TurnPoint ScreenTurn::WindowPointOf(float screenX, float screenY) const {
    const TurnPoint turned = TurnBack({screenX - mScreenWidth / 2, screenY - mScreenHeight / 2}, mQuarterTurns);
    return {turned.x + WindowWidth() / 2, turned.y + WindowHeight() / 2};
}

TurnPoint ScreenTurn::ScreenPointAt(float windowX, float windowY) const {
    const TurnPoint turned = TurnForward({windowX - WindowWidth() / 2, windowY - WindowHeight() / 2}, mQuarterTurns);
    return {turned.x + mScreenWidth / 2, turned.y + mScreenHeight / 2};
}

std::array<float, 16> ScreenTurn::ScreenToWindowMatrix() const {
    const TurnPoint origin = WindowPointOf(0, 0);
    const TurnPoint xAxis = TurnBack({1, 0}, mQuarterTurns);
    const TurnPoint yAxis = TurnBack({0, 1}, mQuarterTurns);
    return {xAxis.x, xAxis.y, 0, 0, yAxis.x, yAxis.y, 0, 0, 0, 0, 1, 0, origin.x, origin.y, 0, 1};
}

} // namespace Nuzo
