#pragma once
// The two sizes the renderer reads from outside graphics: the application's
// logical screen size (the application base's mWidth and mHeight) and the
// physical display size (GetPhysicalDisplayWidth and GetPhysicalDisplayHeight
// of the platform helpers). The application base records them here whenever
// its size changes, so graphics needs neither the application nor the
// platform; 320 x 480 for both until then (tests set their own).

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
