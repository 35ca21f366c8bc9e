/*
 * Converts SDL mouse and finger events in two steps: a window pixel goes through the picture's fit
 * to a picture point, then through the turn to a view point. Convert filters the events and picks
 * the phase; Track builds the touch and updates the table of last points. That table also tells
 * which presses are under way, so a press must pass through Convert before its moves count.
 */
#include "platform/sdl/SdlTouchInput.h"

#include "platform/sdl/PictureFit.h"

namespace Nuzo {

namespace {
// The mouse's touch handle; fingers use their own ids, which SDL keeps
// apart from this one.
constexpr std::int64_t kMouseTouch = -1;
} // namespace

SdlTouchInput::WindowSize SdlTouchInput::CurrentWindowSize() const {
    int width = 0, height = 0;
    if (mWindow != nullptr) SDL_GetWindowSize(mWindow, &width, &height);
    // With no window or a zero size, the picture's own size times the scale stands in: at scale 2,
    // a 320 by 480 picture counts as 640 by 960.
    if (width <= 0 || height <= 0) return {mTurn.WindowWidth() * mScale, mTurn.WindowHeight() * mScale};
    return {static_cast<float>(width), static_cast<float>(height)};
}

TurnPoint SdlTouchInput::PicturePointAt(float pixelX, float pixelY) const {
    const WindowSize window = CurrentWindowSize();
    return PictureFit::Of(window.width, window.height, mTurn.WindowWidth(), mTurn.WindowHeight()).PointAt(pixelX, pixelY);
}

TurnPoint SdlTouchInput::ViewPointAt(float pixelX, float pixelY) const {
    const TurnPoint picture = PicturePointAt(pixelX, pixelY);
    return mTurn.ScreenPointAt(picture.x, picture.y);
}

std::optional<_Touch> SdlTouchInput::Convert(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        // SDL can report a finger as mouse events too; the finger cases below cover it, so taking
        // both would make two touches of one.
        if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        int phase = event.type == SDL_MOUSEBUTTONDOWN ? TOUCH_PHASE_BEGAN : TOUCH_PHASE_ENDED;
        return Track(kMouseTouch, PicturePointAt(static_cast<float>(button.x), static_cast<float>(button.y)), phase,
                     button.clicks, button.timestamp);
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& motion = event.motion;
        // A drag whose press never reached Convert, such as a click the text field took, has no
        // last point and makes no touch.
        if ((motion.state & SDL_BUTTON_LMASK) == 0 || motion.which == SDL_TOUCH_MOUSEID ||
            mLastPoints.count(kMouseTouch) == 0)
            return std::nullopt;
        return Track(kMouseTouch, PicturePointAt(static_cast<float>(motion.x), static_cast<float>(motion.y)),
                     TOUCH_PHASE_MOVED, 1, motion.timestamp);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        int phase = event.type == SDL_FINGERDOWN   ? TOUCH_PHASE_BEGAN
                    : event.type == SDL_FINGERUP ? TOUCH_PHASE_ENDED
                                                 : TOUCH_PHASE_MOVED;
        if (phase != TOUCH_PHASE_BEGAN && mLastPoints.count(finger.fingerId) == 0) return std::nullopt;
        // Fingers come normalised to the window.
        const WindowSize window = CurrentWindowSize();
        // At 0.5 across a 640-pixel window the finger is at pixel 320, the unit mouse events
        // already use.
        return Track(finger.fingerId, PicturePointAt(finger.x * window.width, finger.y * window.height), phase, 1,
                     finger.timestamp);
    }
    default: return std::nullopt;
    }
}

_Touch SdlTouchInput::Track(std::int64_t id, TurnPoint picturePoint, int phase, int tapCount, Uint32 timestamp) {
    const TurnPoint view = mTurn.ScreenPointAt(picturePoint.x, picturePoint.y);
    const float x = view.x, y = view.y;
    _Touch touch;
    // The pointer only carries the id's number and must not be dereferenced.
    touch.mPlatformTouch = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    touch.mX = x;
    touch.mY = y;
    auto last = mLastPoints.find(id);
    // A new press ignores any point left under its id, so its previous location equals its current
    // one.
    bool known = last != mLastPoints.end() && phase != TOUCH_PHASE_BEGAN;
    touch.mPrevX = known ? last->second.x : x;
    touch.mPrevY = known ? last->second.y : y;
    touch.mTapCount = tapCount;
    touch.mTimestamp = timestamp / 1000.0;
    touch.mPhase = phase;
    // Once the point is gone, further moves of this id are dropped in Convert until the next
    // press.
    if (phase == TOUCH_PHASE_ENDED) mLastPoints.erase(id);
    else mLastPoints[id] = {x, y};
    return touch;
}

} // namespace Nuzo
