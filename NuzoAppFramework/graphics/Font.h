#pragma once
// The abstract font: four line metrics and the measuring and drawing
// operations that the drawing context and the widgets lay text out with.
// ImageFont is the concrete font; Font itself measures every string as 0
// pixels and draws nothing. Everything is inline so that the drawing context
// can call fonts without linking the font library, which builds on it.

#include <string>

#include "NuzoAppFramework/graphics/FontRounding.h"
#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    // Negative when the ascent exceeds the height. The metrics come from font
    // files, so the difference and the sum below are worked out wide and
    // clamped into int range.
    virtual int GetDescent() { return ClampToInt(static_cast<long long>(mHeight) - mAscent); }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return ClampToInt(static_cast<long long>(mHeight) + mLineSpacingOffset); }

    // The advance of the whole string, so that text drawn at x plus the width
    // continues it seamlessly.
    virtual int StringWidth(const std::wstring& text) {
        (void)text;
        return 0;
    }
    virtual int CharWidth(wchar_t c) { return StringWidth(std::wstring(1, c)); }
    // The advance of c drawn after previous (0 at the start of a string).
    virtual int CharWidthKern(wchar_t c, wchar_t previous) {
        (void)previous;
        return CharWidth(c);
    }
    // Draws the text with the left end of its baseline at (x, y).
    virtual void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const TRect<int>& clip) {
        (void)g;
        (void)x;
        (void)y;
        (void)text;
        (void)color;
        (void)clip;
    }
    // A new copy owned by the caller; it stays valid when this font is deleted.
    virtual Font* Duplicate() = 0;

    int mAscent = 0;
    // Empty space at the top of the ascent that wrapped text may overlap.
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Nuzo
