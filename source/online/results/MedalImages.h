#pragma once
// Which atlas image shows a weekly medal. Medal images are indexed from 0
// (index i shows medal id i + 1); the atlas holds twenty of each kind, and
// any index past them (or below 0) shows the blank medal 0.

namespace Nuzo {

inline constexpr int kMedalImageCount = 20;

// Atlas numbers of the plain and gold medal images.
int MedalImageId(int index);
int GoldMedalImageId(int index);

} // namespace Nuzo
