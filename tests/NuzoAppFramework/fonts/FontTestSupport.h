#pragma once
// Fonts made by the tests themselves: glyph sheets handed to the fonts
// through the font image loader, a two-layer descriptor (an outline layer
// under a fill layer, with kerning and spacing), and a writer of binary font
// files.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "tests/support/TempDir.h"

namespace Nuzo {

class NuzoAppBase;

// Fonts of the tests load without an application: their images come from
// ScopedFontImages.
inline NuzoAppBase* const kNoApp = nullptr;

// Installs a font image loader that answers by file name (the folder is
// ignored) with the images given to it; the default comes back at the end.
class ScopedFontImages {
public:
    ScopedFontImages();
    ~ScopedFontImages();
    ScopedFontImages(const ScopedFontImages&) = delete;
    ScopedFontImages& operator=(const ScopedFontImages&) = delete;

    void Add(const std::string& fileName, std::shared_ptr<Image> image);
    // An image of the size without a texture: enough for loading and measuring.
    void AddBlank(const std::string& fileName, int width, int height);
    // Every path asked for, in order.
    const std::vector<std::string>& Requests() const { return *mRequests; }

private:
    std::shared_ptr<std::map<std::string, std::shared_ptr<Image>>> mImages;
    std::shared_ptr<std::vector<std::string>> mRequests;
};

// The glyph sheet of the two-layer test font: 28 x 10 opaque white pixels
// (outline glyphs of A and V at x 0 and 8, 8 x 10; fill glyphs at x 16 and
// 22, 6 x 8), drawn in the layers' colours.
constexpr int kSheetWidth = 28;
constexpr int kSheetHeight = 10;
std::vector<uint32_t> TwoLayerSheetPixels();

// The descriptor of the two-layer test font, naming "sheet.png":
//   OUTLINE (base order 0): A and V 8 wide, advance 8, ascent 10, spacing 1,
//     kerning AV -3, colour multiplier blue; the space advances 4.
//   FILL (base order 1): A and V 6 x 8 at layer offset (1, 1), advance 5,
//     ascent 10, colour multiplier red.
//   Default point size 12.
extern const char kTwoLayerDescriptor[];

// The bytes of a binary font file holding the font data's tables, the glyph
// sheets named by the file names of their paths.
std::vector<uint8_t> WriteBinaryFont(const FontData& font);

// Writes bytes into a file of the folder; returns its path.
std::string WriteBytes(const ZrTest::TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes);

} // namespace Nuzo
