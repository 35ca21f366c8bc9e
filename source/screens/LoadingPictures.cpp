/*
 * Computes three pictures pixel by pixel with plain arithmetic and hands out raw pointers to them.
 * Each accessor at the end calls its maker on first use and keeps the resulting vector in a
 * static, so later calls cost nothing and the pointer stays valid until the program exits. The
 * makers share no state beyond the size constants and the letter table.
 */
#include "source/screens/LoadingPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Nuzo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kSize = kLoadingLogoSize;

// Drops the fraction first, then limits the result to 0..255, the range PackRgb565 needs to keep
// the channels from running into each other.
int Clamp255(double v) { return std::clamp(static_cast<int>(v), 0, 255); }

std::vector<uint16_t> MakeLogo() {
    std::vector<uint16_t> pixels(kSize * kSize);
    const double c = kSize / 2.0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half moves the sample to the pixel's centre, so the picture is symmetric about c
            // and no pixel has an offset of exactly 0.
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            // A diamond gem: |dx| + |dy| inside 88, split into four facets
            // lit from the top left.
            double d = std::fabs(dx) + std::fabs(dy);
            int r = 12, g = 16, b = 40 + y / 8;
            if (d < 88.0) {
                // Bit 0 is the right half and bit 1 the lower half, so kLight runs top left, top
                // right, bottom left, bottom right. At x = y = 100, d is 55 and the facet 0: shade
                // is 255 * 0.725 = 184.9, giving the colour 175, 64, 157.
                int facet = (dx < 0 ? 0 : 1) + (dy < 0 ? 0 : 2);
                static const int kLight[4] = {255, 190, 150, 100};
                double shade = kLight[facet] * (1.0 - d / 200.0);
                r = Clamp255(shade * 0.95);
                g = Clamp255(shade * 0.35);
                b = Clamp255(shade * 0.85);
                // White lines: the rim, and the two middle columns and rows, whose offsets are
                // -0.5 and 0.5.
                if (d > 84.0 || std::fabs(dx) < 1.0 || std::fabs(dy) < 1.0) r = g = b = 250;
            }
            pixels[y * kSize + x] = PackRgb565(r, g, b);
        }
    }
    return pixels;
}

std::vector<uint16_t> MakeRing() {
    std::vector<uint16_t> pixels(kSize * kSize, 0);
    const double c = kSize / 2.0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            double radius = std::sqrt(dx * dx + dy * dy);
            // Full at radius 108, fading to nothing at 98 and 118, so the ring stays clear of the
            // picture's border at 128.
            double edge = 1.0 - std::fabs(radius - 108.0) / 10.0;
            if (edge <= 0.0) continue;
            // Brightness grows with the angle, from dim at the top going
            // clockwise to full just before it: a comet tail.
            double angle = std::atan2(dx, -dy);
            // Turns the angle into 0..1 clockwise from the top: the right side gives 0.25, and the
            // left side, where atan2 is negative, 0.75.
            double along = (angle < 0 ? angle + 2 * kPi : angle) / (2 * kPi);
            double glow = edge * (0.15 + 0.85 * along);
            pixels[y * kSize + x] = PackRgb565(Clamp255(255 * glow), Clamp255(220 * glow), Clamp255(120 * glow));
        }
    }
    return pixels;
}

// Five by seven dot letters of "LOADING", one byte a row, bit 4 leftmost.
constexpr uint8_t kLetters[7][7] = {
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}, // D
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
};

std::vector<uint16_t> MakeCaption() {
    constexpr int kScale = 2, kAdvance = 14;
    // Centres the word without the gap after its last letter: (128 - 98 + 4) / 2 = 17 pixels
    // remain on either side.
    constexpr int kLeft = (kLoadingCaptionWidth - 7 * kAdvance + (kAdvance - 5 * kScale)) / 2;
    constexpr int kTop = (kLoadingCaptionHeight - 7 * kScale) / 2;
    std::vector<uint16_t> pixels(kLoadingCaptionWidth * kLoadingCaptionHeight, 0);
    for (int letter = 0; letter < 7; ++letter) {
        for (int row = 0; row < 7 * kScale; ++row) {
            for (int col = 0; col < 5 * kScale; ++col) {
                // Dividing by kScale makes each dot a 2 x 2 block; columns 0 and 1 both test bit
                // 4, columns 8 and 9 bit 0.
                if ((kLetters[letter][row / kScale] & (0x10 >> (col / kScale))) == 0) continue;
                int x = kLeft + letter * kAdvance + col, y = kTop + row;
                pixels[y * kLoadingCaptionWidth + x] = PackRgb565(240, 240, 255);
            }
        }
    }
    return pixels;
}

} // namespace

const uint16_t* LoadLogoImageData() {
    static const std::vector<uint16_t> pixels = MakeLogo();
    return pixels.data();
}

const uint16_t* LoadRingImageData() {
    static const std::vector<uint16_t> pixels = MakeRing();
    return pixels.data();
}

const uint16_t* LoadingImageData() {
    static const std::vector<uint16_t> pixels = MakeCaption();
    return pixels.data();
}

} // namespace Nuzo
