#include "source/screens/MainMenuLayout.h"

namespace Nuzo {

namespace {

constexpr WidgetTransitionSubType kRight = TRANSITION_SUBTYPE_RIGHT;
constexpr WidgetTransitionSubType kLeft = TRANSITION_SUBTYPE_LEFT;
constexpr WidgetTransitionSubType kTop = TRANSITION_SUBTYPE_TOP;
constexpr WidgetTransitionSubType kBottom = TRANSITION_SUBTYPE_BOTTOM;

// Landscape: two columns of mode buttons, the round buttons in the corners.
const MainMenuLayout kLandscape = {
    {90, 13},
    {kTop, 0.0f, 0.5f},
    {
        {{122, 128}, {kLeft, 0.075f, 0.575f}},
        {{122, 210}, {kLeft, 0.125f, 0.625f}},
        {{358, 128}, {kRight, 0.075f, 0.575f}},
        {{358, 210}, {kRight, 0.125f, 0.625f}},
        {{40, 283}, {kLeft, 0.2f, 0.7f}},
        {{442, 283}, {kRight, 0.2f, 0.7f}},
    },
};

// Portrait: one column of mode buttons rising from the bottom one by one.
const MainMenuLayout kPortrait = {
    {10, 13},
    {kTop, 0.0f, 0.5f},
    {
        {{160, 133}, {kBottom, 0.0f, 0.5f}},
        {{160, 217}, {kBottom, 0.075f, 0.575f}},
        {{160, 301}, {kBottom, 0.125f, 0.625f}},
        {{160, 385}, {kBottom, 0.2f, 0.7f}},
        {{37, 447}, {kLeft, 0.3f, 0.7f}},
        {{287, 447}, {kRight, 0.3f, 0.7f}},
    },
};

} // namespace

const MainMenuLayout& MainMenuLayoutFor(int landscape) { return landscape == 1 ? kLandscape : kPortrait; }

} // namespace Nuzo
