#pragma once
// One DejaVu face at one pixel size through FreeType: the coverage of a
// glyph, of its outline stroked to a width, its advance, the face's kerning
// and line metrics. Owns the FreeType library and face it opened.

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

// 8-bit coverage, row by row; (left, top) is the bitmap's top-left corner
// relative to the pen on the baseline, y growing upward as FreeType counts.
struct Coverage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> alpha;

    std::uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[static_cast<size_t>(y * width + x)];
    }
};

class GlyphRasterizer {
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // False with an error naming the file when the face cannot be read.
    [[nodiscard]] bool Open(const std::string& facePath, int pixelSize, std::string& error);

    // The filled glyph and its advance in whole pixels.
    [[nodiscard]] bool Fill(char32_t c, Coverage& out, int& advance, std::string& error) const;
    // The glyph grown by a stroke of the width (its outline and inside).
    [[nodiscard]] bool Stroked(char32_t c, double width, Coverage& out, std::string& error) const;
    // The face's kerning between two characters in whole pixels (0 without).
    int Kerning(char32_t left, char32_t right) const;

    int Ascent() const { return mAscent; }
    int LineHeight() const { return mLineHeight; }

private:
    [[nodiscard]] bool Render(char32_t c, double strokeWidth, Coverage& out, int* advance, std::string& error) const;

    void* mLibrary = nullptr; // FT_Library
    void* mFace = nullptr;    // FT_Face
    int mAscent = 0;
    int mLineHeight = 0;
};

} // namespace AssetGen
