#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

// Constant-initialised, so other static initialisers may use them safely.
constinit const Color Color::Black(0, 0, 0, 255);
constinit const Color Color::White(255, 255, 255, 255);

Color::Color(int packed)
    : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
      mAlpha((packed >> 24) & 0xFF) {
    if (mAlpha == 0)
        mAlpha = 255;
}

Color::Color(int const* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}

int Color::ToInt() const {
    // Combined as unsigned so an alpha of 128 or more gives the negative
    // packed value by plain bit layout rather than by signed overflow.
    unsigned packed = (static_cast<unsigned>(mAlpha) << 24) | (static_cast<unsigned>(mRed) << 16) |
                      (static_cast<unsigned>(mGreen) << 8) | static_cast<unsigned>(mBlue);
    return static_cast<int>(packed);
}

bool operator!=(Color const& a, Color const& b) {
    return a.mRed != b.mRed || a.mGreen != b.mGreen || a.mBlue != b.mBlue || a.mAlpha != b.mAlpha;
}

} // namespace Nuzo
