#pragma once
// Every button the player sees takes a tap where it is drawn: for each
// visible, touchable button on the screen, the pixels it draws (those that
// change when it alone is hidden) give a point near each of its edges and
// one at its centre, and the widget tree's own hit test at each point must
// find that button (or a part of it) and no other widget.

#include "platform/egl/CapturedFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace ZrTour {

// The tour's picture of the screen, drawn again without moving the clock.
using Redraw = std::function<Nuzo::CapturedFrame()>;

// One point where a tap misses the button drawn there.
struct MissedTap {
    std::string button; // its kind and place
    int x = 0, y = 0;
    std::string taker;  // the widget the tap reached, or "nothing"
};

std::vector<MissedTap> TapsMissingTheirButtons(const Redraw& redraw);

} // namespace ZrTour
