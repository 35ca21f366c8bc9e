#include "source/board/Points.h"

#include <algorithm>

namespace Nuzo {

int Points::Alpha() const {
    float elapsed = static_cast<float>(mTicksTotal - mTicksLeft);
    float f = std::min(elapsed / 8.0f, mTicksLeft / 18.0f);
    return f > 1.0f ? 255 : static_cast<int>(f * 255);
}

} // namespace Nuzo
