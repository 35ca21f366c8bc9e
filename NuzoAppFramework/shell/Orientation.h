#pragma once
// The platform's orientation numbering and the one rule that turns an
// interface orientation into the angle the picture is drawn at.

namespace Nuzo {

// Only 1 to 4 are interface orientations; the device orientation also
// reports 0, 5 and 6.
enum UI_ORIENTATION {
    UI_ORIENTATION_UNKNOWN = 0,
    UI_ORIENTATION_PORTRAIT = 1,
    UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
    UI_ORIENTATION_LANDSCAPE_LEFT = 3,
    UI_ORIENTATION_LANDSCAPE_RIGHT = 4,
    UI_ORIENTATION_FACE_UP = 5,
    UI_ORIENTATION_FACE_DOWN = 6,
};

// Degrees the picture (and the text field over it) turns for the interface
// orientation: opposite to the device, so that it stays upright. Anything
// but the three turned orientations draws unturned.
constexpr float OrientationAngleDegrees(int orientation) {
    switch (orientation) {
    case UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN: return 180.0f;
    case UI_ORIENTATION_LANDSCAPE_LEFT: return 90.0f;
    case UI_ORIENTATION_LANDSCAPE_RIGHT: return -90.0f;
    default: return 0.0f;
    }
}

// The same turn in whole quarter turns, 0 to 3, clockwise as the picture
// lies on the device's screen (the drawing's y axis points down). A view of
// the screen turned back by as many quarters shows the picture upright.
constexpr int OrientationQuarterTurns(int orientation) {
    return (static_cast<int>(OrientationAngleDegrees(orientation)) / 90 + 4) % 4;
}

} // namespace Nuzo
