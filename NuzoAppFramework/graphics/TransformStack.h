#pragma once
// The process-wide stack of matrices. While it is not empty its top applies to
// every image blit, FillRect and PolyFill. Pushed and popped on the main
// thread by whoever draws under it (Graphics::PushTransform/PopTransform).

#include <vector>

#include "NuzoAppFramework/geometry/NuzoMatrix3.h"

namespace Nuzo {

extern std::vector<NuzoMatrix3> gTransformStack;

// (x, y, 1) through the top of the stack; unchanged when the stack is empty.
void ApplyTransformStack(float& x, float& y);

} // namespace Nuzo
