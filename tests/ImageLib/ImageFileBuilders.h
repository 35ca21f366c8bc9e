#pragma once
// Builds the bytes of small image files for the loader's tests: PNG and JPEG
// through libpng and libjpeg's writers, TGA and GIF by hand (with a real LZW
// encoder, so codes grow in width as in any GIF writer).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ZrTest {

class TempDir;

// Files a table row puts into a fresh folder: name and bytes.
using FileList = std::vector<std::pair<const char*, std::string>>;
void WriteFiles(const TempDir& dir, const FileList& files);

struct Rgb {
    uint8_t r, g, b;
};

// A PNG of any colour type. rows: the packed samples of each row exactly as
// the PNG stores them (big-endian for 16 bits, several pixels a byte below 8).
struct PngSpec {
    int width = 1;
    int height = 1;
    int colorType = 6; // PNG_COLOR_TYPE_RGBA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<Rgb> palette;           // palette images
    std::vector<uint8_t> paletteAlpha; // the tRNS chunk of a palette image
};
std::string PngBytes(const PngSpec& spec);
// An 8-bit RGBA PNG from bytes r, g, b, a per pixel.
std::string RgbaPngBytes(int width, int height, const std::vector<uint8_t>& rgba);
// A grey PNG of one bit a pixel, alternate stripes: small on disk however
// many pixels it decodes to.
std::string OneBitGreyPngBytes(int width, int height);

// A baseline JPEG of bytes r, g, b per pixel.
std::string JpegBytes(int width, int height, const std::vector<uint8_t>& rgb, int quality = 95);

// An 18-byte TGA header and the pixels (b, g, r, a bytes).
std::string TgaBytes(int width, int height, const std::vector<uint8_t>& bgra, uint8_t depth = 32,
                     uint8_t descriptor = 0x28);

// A GIF with one image. The indices are in the order the file stores them
// (pass by pass for an interlaced image).
struct GifSpec {
    int width = 1;
    int height = 1;
    std::vector<Rgb> globalTable; // none when empty
    std::vector<Rgb> localTable;  // none when empty
    int transparentIndex = -1;    // a graphic control extension when >= 0
    bool interlaced = false;
    int minCodeSize = 2;
    std::vector<uint8_t> indices;
};
std::string GifBytes(const GifSpec& spec);
// The LZW codes of indices packed into data sub-blocks and the terminator.
std::string GifImageData(const std::vector<uint8_t>& indices, int minCodeSize);

// Colour table flags for a table of entries (a power of two, 2 to 256).
uint8_t GifTableBits(std::size_t entries);

} // namespace ZrTest
