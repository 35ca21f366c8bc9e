#pragma once
// Turns SDL's mouse and finger events into the application's touches (in
// view points): the left mouse button is one touch, each finger another.
// Remembers each touch's last point, so a moved or ended touch carries its
// previous location. A window turned to show a landscape picture upright
// turns its points back onto the view's.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "NuzoAppFramework/widgets/Touch.h"
#include "platform/egl/ScreenTurn.h"

namespace Nuzo {

class SdlTouchInput {
public:
    // scale: window pixels per view point; view size in points for fingers,
    // whose coordinates come normalised to the window.
    SdlTouchInput(float scale, float viewWidth, float viewHeight) : mScale(scale), mTurn(viewWidth, viewHeight) {}

    // The interface orientation the window shows (SdlGameView::SetOrientation).
    void SetOrientation(int interfaceOrientation) { mTurn.SetOrientation(interfaceOrientation); }

    // The touch the event makes, or nothing for events that are not
    // touches (other buttons, motion without the button, mouse events SDL
    // made up from fingers).
    std::optional<_Touch> Convert(const SDL_Event& event);

private:
    _Touch Track(std::int64_t id, float windowX, float windowY, int phase, int tapCount, Uint32 timestamp);

    float mScale;
    ScreenTurn mTurn;
    struct Point {
        float x, y;
    };
    std::map<std::int64_t, Point> mLastPoints;
};

} // namespace Nuzo
