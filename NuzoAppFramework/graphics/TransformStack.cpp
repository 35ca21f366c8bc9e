/*
 * Moves a point in place through the last matrix of a shared stack; the entries below it are not
 * multiplied in.
 */
#include "NuzoAppFramework/graphics/TransformStack.h"

namespace Nuzo {

std::vector<NuzoMatrix3> gTransformStack;

void ApplyTransformStack(float& x, float& y) {
    if (gTransformStack.empty())
        return;
    const NuzoVector3 result = gTransformStack.back() * NuzoVector3{x, y, 1.0f};
    x = result.x;
    y = result.y;
}

} // namespace Nuzo
