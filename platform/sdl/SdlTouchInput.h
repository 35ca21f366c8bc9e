#pragma once
// Turns SDL's mouse and finger events into the application's touches (in
// view points): the left mouse button is one touch, each finger another.
// Remembers each touch's last point, so a moved or ended touch carries its
// previous location. A window turned to show a landscape picture upright
// turns its points back onto the view's. Points are found through the
// picture's placement in the window as it is now (PictureFit.h), the one
// the window draws with, so a window resized from outside takes its touches
// where it shows the picture.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "NuzoAppFramework/widgets/Touch.h"
#include "platform/egl/ScreenTurn.h"

namespace Nuzo {

class SdlTouchInput {
public:
    // scale: window pixels per view point of a window at the size the shell
    // made it; the view's size in points.
    SdlTouchInput(float scale, float viewWidth, float viewHeight) : mScale(scale), mTurn(viewWidth, viewHeight) {}

    // The window whose size places the picture; without one (null) the
    // window is taken to be the picture at the scale.
    void SetWindow(SDL_Window* window) { mWindow = window; }

    // The interface orientation the window shows (SdlGameView::SetOrientation).
    void SetOrientation(int interfaceOrientation) { mTurn.SetOrientation(interfaceOrientation); }

    // The touch the event makes, or nothing for events that are not
    // touches (other buttons, motion without the button, mouse events SDL
    // made up from fingers).
    std::optional<_Touch> Convert(const SDL_Event& event);

    // The view point shown at a window pixel.
    TurnPoint ViewPointAt(float pixelX, float pixelY) const;

private:
    struct WindowSize {
        float width, height;
    };
    WindowSize CurrentWindowSize() const;
    // The upright picture's point (window points) at a window pixel.
    TurnPoint PicturePointAt(float pixelX, float pixelY) const;
    _Touch Track(std::int64_t id, TurnPoint picturePoint, int phase, int tapCount, Uint32 timestamp);

    float mScale;
    ScreenTurn mTurn;
    SDL_Window* mWindow = nullptr;
    struct Point {
        float x, y;
    };
    std::map<std::int64_t, Point> mLastPoints;
};

} // namespace Nuzo
