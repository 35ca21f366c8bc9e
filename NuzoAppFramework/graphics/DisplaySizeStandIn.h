#pragma once
// Stand-in for two values the renderer reads from outside graphics: the
// application's logical screen size (the application base's mWidth and
// mHeight) and the physical display size (GetPhysicalDisplayWidth and
// GetPhysicalDisplayHeight of the platform helpers). Until those exist, the
// sizes live here, 320 x 480 for both at start; the application and the tests
// set them. Replace the two getters' bodies once the real sources exist.

namespace Nuzo {

struct DisplaySizes {
    int logicalWidth = 320;
    int logicalHeight = 480;
    int physicalWidth = 320;
    int physicalHeight = 480;
};

DisplaySizes GetDisplaySizes();
void SetDisplaySizes(DisplaySizes const& sizes);

} // namespace Nuzo
