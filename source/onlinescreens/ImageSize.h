#pragma once
// The size of an image that may be missing from the resources: a missing
// image measures 0, so layouts stay defined.

#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

inline int WidthOf(Image* image) { return image != nullptr ? image->GetWidth() : 0; }
inline int HeightOf(Image* image) { return image != nullptr ? image->GetHeight() : 0; }

} // namespace Nuzo
