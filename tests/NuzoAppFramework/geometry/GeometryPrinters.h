#pragma once
// Readable GoogleTest output for the geometry value types: a failed check
// prints the channels or edges instead of raw bytes.

#include <ostream>

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Point.h"
#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

inline void PrintTo(Color const& c, std::ostream* out) {
    *out << "Color(" << c.mRed << ", " << c.mGreen << ", " << c.mBlue << ", " << c.mAlpha << ")";
}

template <typename T>
void PrintTo(TRect<T> const& r, std::ostream* out) {
    *out << "TRect(" << r.mX << ", " << r.mY << ", " << r.mWidth << ", " << r.mHeight << ")";
}

template <typename T>
void PrintTo(TPoint<T> const& p, std::ostream* out) {
    *out << "TPoint(" << p.mX << ", " << p.mY << ")";
}

} // namespace Nuzo
