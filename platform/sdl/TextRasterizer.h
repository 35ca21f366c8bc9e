#pragma once
// Renders one line of text into an 8-bit coverage bitmap with FreeType, for
// the text field overlay. The face is the system's DejaVu Sans, standing in
// for the field's font; without it nothing is rendered and the field shows
// only its background and caret.

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // rows from the top, 0 to 255
};

class TextRasterizer {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextRasterizer(const std::string& fontPath = kDefaultFontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool HasFont() const { return mFace != nullptr; }
    // The text at the pixel size: as wide as the advances add up to, as high
    // as the size's line. Empty when there is no font or no text.
    TextBitmap Render(const std::u32string& text, int pixelSize);

private:
    void* mLibrary = nullptr; // FT_Library
    void* mFace = nullptr;    // FT_Face
};

} // namespace Nuzo
