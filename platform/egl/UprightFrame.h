#pragma once
// A screenshot as the player sees it. The application draws the picture of
// a turned device turned with it onto the 320 x 480 screen (a landscape
// picture lies on its side); a screenshot turns it back, so a landscape one
// is 480 x 320 and upright, as the window shell shows it.

#include "platform/egl/CapturedFrame.h"

namespace Nuzo {

// The screen's frame turned upright for the interface orientation (1 to 4).
CapturedFrame UprightFrame(const CapturedFrame& screen, int interfaceOrientation);

} // namespace Nuzo
