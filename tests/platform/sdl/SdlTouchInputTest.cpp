// Mouse and finger events as touches in view points.
#include "platform/sdl/SdlTouchInput.h"

#include "platform/sdl/PictureFit.h"

#include <gtest/gtest.h>

using namespace Nuzo;

namespace {
// Fields not set here stay zero, so the event's mouse id is 0 and it counts as a real mouse rather
// than one made from a finger. The timestamp is in SDL's milliseconds, which the tests expect back
// as seconds: 1500 becomes 1.5.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 timestamp, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    event.button.timestamp = timestamp;
    return event;
}

// The state is the mask of buttons held during the motion, so 0 is a hovering pointer and
// SDL_BUTTON_LMASK a drag with the left button.
SDL_Event Motion(int x, int y, Uint32 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, where mouse events carry window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}
} // namespace

TEST(SdlTouchInput, TheLeftButtonIsOneTouchScaledToPoints) {
    SdlTouchInput input(2.0f, 320.0f, 480.0f);
    std::optional<_Touch> began = input.Convert(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100, 1500, 2));
    ASSERT_TRUE(began);
    EXPECT_EQ(began->mPhase, TOUCH_PHASE_BEGAN);
    EXPECT_FLOAT_EQ(began->mX, 100.0f);
    EXPECT_FLOAT_EQ(began->mY, 50.0f);
    EXPECT_EQ(began->mTapCount, 2);
    EXPECT_DOUBLE_EQ(began->mTimestamp, 1.5);

    // The motion event carries no earlier position, so the previous point has to come from what
    // the converter kept of the press: 200 / 2 = 100, then 220 / 2 = 110.
    std::optional<_Touch> moved = input.Convert(Motion(220, 140, SDL_BUTTON_LMASK));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->mPhase, TOUCH_PHASE_MOVED);
    EXPECT_FLOAT_EQ(moved->mPrevX, 100.0f);
    EXPECT_FLOAT_EQ(moved->mX, 110.0f);

    // The previous point is now the last motion's 110, not the press's 100, and the release adds a
    // position of its own, 230 / 2 = 115.
    std::optional<_Touch> ended = input.Convert(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 230, 140, 1600));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->mPhase, TOUCH_PHASE_ENDED);
    EXPECT_FLOAT_EQ(ended->mPrevX, 110.0f);
    EXPECT_FLOAT_EQ(ended->mX, 115.0f);
}

TEST(SdlTouchInput, EventsThatAreNotTouchesGiveNothing) {
    SdlTouchInput input(2.0f, 320.0f, 480.0f);
    struct Row {
        const char* name;
        SDL_Event event;
    };
    // SDL can send a mouse event for a finger as well as the finger event itself. Were both
    // converted, one finger would give two touches.
    SDL_Event fromFinger = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 0);
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    const Row rows[] = {
        {"right button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 0)},
        {"hovering", Motion(5, 5, 0)},
        {"dragging with no press seen", Motion(5, 5, SDL_BUTTON_LMASK)},
        {"mouse made from a finger", fromFinger},
        {"finger moving with no press seen", Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f)},
        {"key", key},
    };
    // One converter takes all the rows in order, so a refused press must leave nothing behind: had
    // the right button counted as a press, the later drag would give a touch.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(input.Convert(row.event));
    }
}

TEST(SdlTouchInput, FingersAreTouchesOfTheirOwnInViewPoints) {
    SdlTouchInput input(2.0f, 320.0f, 480.0f);
    // Fractions are taken of the view's size in points, and the scale of 2 plays no part: 0.5 *
    // 320 = 160 and 0.25 * 480 = 120.
    std::optional<_Touch> first = input.Convert(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    std::optional<_Touch> second = input.Convert(Finger(SDL_FINGERDOWN, 2, 0.0f, 1.0f));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->mPlatformTouch, second->mPlatformTouch);
    EXPECT_FLOAT_EQ(first->mX, 160.0f);
    EXPECT_FLOAT_EQ(first->mY, 120.0f);
    // The second finger went down in between, at x = 0, yet the previous point is the first
    // finger's own 160, so positions are kept by finger id.
    std::optional<_Touch> moved = input.Convert(Finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f));
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->mPrevX, 160.0f);
    EXPECT_FLOAT_EQ(moved->mX, 240.0f);
    // Lifting the finger ends its touch, so a later motion with the same id is one with no press
    // seen.
    ASSERT_TRUE(input.Convert(Finger(SDL_FINGERUP, 1, 0.75f, 0.25f)));
    EXPECT_FALSE(input.Convert(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)));
}

// The picture in a window of any size: one scale both ways, as large as the
// window allows, centred; a window at the size it was made shows it at the
// shell's scale, filling it.
TEST(PictureFit, ThePictureKeepsItsShapeAsLargeAsTheWindowAllowsAndCentred) {
    struct Row {
        const char* name;
        float windowWidth, windowHeight, pictureWidth, pictureHeight;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of the two ratios, and what is left over is split evenly. For 900
    // by 720 that is min(900 / 320, 720 / 480) = 1.5, a picture 480 wide and an offset of (900 -
    // 480) / 2 = 210. A window of no size gets scale 1, since with 0 no pixel could be turned back
    // into a point.
    const Row rows[] = {
        {"the window as made", 640, 960, 320, 480, 2, 0, 0},
        {"wider than the picture", 900, 720, 320, 480, 1.5f, 210, 0},
        {"taller than the picture", 320, 900, 320, 480, 1, 0, 210},
        {"a landscape picture", 1000, 640, 480, 320, 2, 20, 0},
        {"smaller than the picture", 160, 240, 320, 480, 0.5f, 0, 0},
        {"a window of no size", 0, 0, 320, 480, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PictureFit fit = PictureFit::Of(row.windowWidth, row.windowHeight, row.pictureWidth, row.pictureHeight);
        EXPECT_FLOAT_EQ(fit.scale, row.scale);
        EXPECT_FLOAT_EQ(fit.offsetX, row.offsetX);
        EXPECT_FLOAT_EQ(fit.offsetY, row.offsetY);
    }
    // A pixel is found back on the point drawn there.
    const PictureFit fit = PictureFit::Of(900, 720, 320, 480);
    // The offset comes off before the division: (360 - 210) / 1.5 = 100 and 60 / 1.5 = 40.
    const TurnPoint point = fit.PointAt(210 + 1.5f * 100, 1.5f * 40);
    EXPECT_FLOAT_EQ(point.x, 100);
    EXPECT_FLOAT_EQ(point.y, 40);
}
