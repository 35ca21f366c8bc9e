#pragma once
// STAND-IN for the framework's font interface until the fonts part lands in
// NuzoAppFramework/fonts/Font.h: then delete this file and include that one
// instead. It declares the abstract font with the metric fields and default
// operations that widgets measure text with, and nothing more.

#include <string>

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
    virtual int GetDescent() { return mHeight - mAscent; }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int StringWidth(const std::wstring& text) {
        (void)text;
        return 0;
    }
    virtual int CharWidth(wchar_t c) { return StringWidth(std::wstring(1, c)); }
    virtual int CharWidthKern(wchar_t c, wchar_t previous) {
        (void)previous;
        return CharWidth(c);
    }
    virtual void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const TRect<int>& clip) {
        (void)g;
        (void)x;
        (void)y;
        (void)text;
        (void)color;
        (void)clip;
    }
    // A new copy owned by the caller.
    virtual Font* Duplicate() = 0;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Nuzo
