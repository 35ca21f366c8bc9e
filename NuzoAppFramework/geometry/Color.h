#pragma once
// An RGBA colour with integer channels, as every drawing call passes it.
// Channels are meant to hold 0 to 255; nothing here clamps or masks them, so
// callers keep them in range.

namespace Nuzo {

class Color {
public:
    // Opaque black.
    constexpr Color() : mRed(0), mGreen(0), mBlue(0), mAlpha(255) {}
    constexpr Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue), mAlpha(255) {}
    constexpr Color(int red, int green, int blue, int alpha)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    // From a packed 0xAARRGGBB value. The packed form cannot say "fully
    // transparent": a top byte of 0 means opaque, so packed 0 is opaque black.
    explicit Color(int packed);
    // Red, green and blue from rgb[0..2]; opaque.
    explicit Color(int const* rgb);

    // Packs to 0xAARRGGBB. Channels are shifted and combined unmasked.
    int ToInt() const;

    bool operator==(Color const& other) const = default;

    static const Color Black;
    static const Color White;

    int mRed;
    int mGreen;
    int mBlue;
    int mAlpha;
};

// True when red, green, blue or alpha differ (checked in that order).
bool operator!=(Color const& a, Color const& b);

} // namespace Nuzo
