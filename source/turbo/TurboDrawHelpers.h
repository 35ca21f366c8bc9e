#pragma once
// A drawing helper of the one-minute board's finales: an image drawn scaled,
// turned and centred on a point.

#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

class Graphics;
class Image;

// The image (or its src part) rotated by rotate radians, scaled and centred
// on (x, y) in the current translation; nothing for a missing image.
void DrawImageTransformed(Graphics* g, Image* image, float rotate, float scaleX, float scaleY, float x, float y,
                          const TRect<int>* src = nullptr);

} // namespace Nuzo
