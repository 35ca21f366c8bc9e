// Text entry points of the drawing context. Glyphs are drawn and measured by
// the context's font; a context without a font draws no text and measures
// every string as 0 pixels wide.
//
// Written text may carry colour codes of eight characters: "^RRGGBB^" sets a
// colour (keeping the context's alpha), "^oldclr^" returns to the caller's
// colour, and "^^" stands for one "^". Word wrapping breaks lines at spaces
// and newlines, or inside a word that is wider than the line.
#include <algorithm>
#include <string_view>

#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

namespace {

constexpr size_t kColorCodeLength = 8;

// A hexadecimal digit's value; any other character counts as 0.
int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return 0;
}

// The colour a code sets; code points at its "^" and holds eight characters.
// A code starting "^o" that is not "^oldclr" sets black.
Color CodeColor(std::wstring_view code, int oldColor, int alpha) {
    int rgb = 0;
    if (code[1] == L'o') {
        rgb = code.substr(1, 6) == L"oldclr" ? oldColor : 0;
    } else {
        for (size_t i = 1; i <= 6; ++i)
            rgb = rgb * 16 + HexValue(code[i]);
    }
    return Color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

bool IsColorCodeStart(std::wstring const& s, size_t i, bool colorCodes) {
    return colorCodes && s[i] == L'^' && i + 1 < s.size() && s[i + 1] != L'^';
}

bool IsDoubledCaret(std::wstring const& s, size_t i, bool colorCodes) {
    return colorCodes && s[i] == L'^' && i + 1 < s.size() && s[i + 1] == L'^';
}

} // namespace

void Graphics::DrawString(wchar_t const* s, int x, int y) {
    if (mFont == nullptr)
        return;
    // Only a baseline inside the clip draws; descenders alone do not count.
    const int baseline = TranslatedY(static_cast<float>(y));
    if (mClipRect.mY <= baseline && baseline - mFont->GetAscent() < mClipRect.mY + mClipRect.mHeight)
        mFont->DrawString(this, x, y, s, mColor, mClipRect);
}

void Graphics::DrawString(std::wstring const& s, int x, int y) { DrawString(s.c_str(), x, y); }

int Graphics::StringWidth(wchar_t const* s) { return mFont != nullptr ? mFont->StringWidth(s) : 0; }

int Graphics::WriteString(std::wstring const& s, int x, int y, int width, int justification, bool draw, int offset,
                          int length, int oldColor) {
    if (mFont == nullptr)
        return 0;
    if (oldColor == -1)
        oldColor = mColor.ToInt();
    if (draw && (justification == 0 || justification == 1)) {
        const int textWidth = WriteString(s, x, y, width, -1, false, offset, length, -1);
        x += justification == 0 ? (width - textWidth) / 2 : width - textWidth;
    }
    const size_t start = static_cast<size_t>(std::max(offset, 0));
    size_t end = s.size();
    if (length >= 0)
        end = std::min(end, start + static_cast<size_t>(length));

    // A run between colour codes is collected whole, however long.
    std::wstring run;
    int total = 0;
    auto finishRun = [&] {
        if (draw && !run.empty())
            DrawString(run, x + total, y);
        total += mFont->StringWidth(run);
        run.clear();
    };
    size_t i = start;
    while (i < end) {
        const wchar_t c = s[i];
        if (c != L'^' || !mWriteColoredString) {
            run.push_back(c);
            ++i;
        } else if (i + 1 < end && s[i + 1] == L'^') {
            run.push_back(L'^');
            i += 2;
        } else if (end - i < kColorCodeLength) {
            break; // a cut-off code ends the text
        } else {
            finishRun();
            if (draw)
                SetColor(CodeColor(std::wstring_view(s).substr(i, kColorCodeLength), oldColor, mColor.mAlpha));
            i += kColorCodeLength;
        }
    }
    finishRun();
    return total;
}

int WriteWordWrappedHelper(Graphics* g, wchar_t const* s, int x, int y, int width, int justification, bool draw,
                           int offset, int length, int oldColor, int maxChars) {
    if (offset + length > maxChars)
        length = maxChars - offset;
    if (length < 1)
        return -1;
    return g->WriteString(s, x, y, width, justification, draw, offset, length, oldColor);
}

int Graphics::WriteWordWrapped(TRect<int> const& rect, std::wstring const& s, int lineSpacing, int justification,
                               int* maxWidth, int maxChars, int* lastWidth, int* lineCount) {
    if (mFont == nullptr)
        return 0;
    const Color savedColor = mColor;
    // Packed with an opaque alpha byte cleared, which the packed form also reads as opaque.
    int oldColor = mColor.ToInt();
    if ((static_cast<unsigned>(oldColor) >> 24) == 0xFF)
        oldColor &= 0x00FFFFFF;
    if (maxChars < 0)
        maxChars = static_cast<int>(s.size());
    if (lineSpacing == -1)
        lineSpacing = mFont->GetLineSpacing();

    int yOffset = mFont->GetAscent() - mFont->GetAscentPadding();
    int xOffset = lastWidth != nullptr ? *lastWidth : 0;
    int lineWidth = xOffset;
    int widest = 0;
    int lines = 0;
    size_t lineStart = 0;
    size_t lastSpace = std::wstring::npos;
    wchar_t previous = 0;
    wchar_t lastExamined = 0;
    bool walkEnded = false;

    auto writeLine = [&](size_t from, size_t to, bool draw) {
        const int written = WriteWordWrappedHelper(this, s.c_str(), rect.mX + xOffset, rect.mY + yOffset, rect.mWidth,
                                                   justification, draw, static_cast<int>(from),
                                                   static_cast<int>(to - from), oldColor, maxChars);
        if (written >= 0) {
            widest = std::max(widest, written);
            if (lastWidth != nullptr)
                *lastWidth = written;
        }
        return written;
    };

    size_t i = 0;
    while (i < s.size() && !walkEnded) {
        const wchar_t c = s[i];
        lastExamined = c;
        if (IsColorCodeStart(s, i, mWriteColoredString)) {
            i = std::min(s.size(), i + kColorCodeLength);
            continue;
        }
        const size_t step = IsDoubledCaret(s, i, mWriteColoredString) ? 2 : 1;
        const bool newline = c == L'\n';
        if (c == L' ' || newline)
            lastSpace = i;
        if (!newline) {
            lineWidth += mFont->CharWidthKern(c, previous);
            if (lineWidth <= rect.mWidth) {
                previous = c;
                i += step;
                continue;
            }
        }

        // Break the line before character i.
        size_t breakIndex = i;
        if (breakIndex < static_cast<size_t>(maxChars))
            ++lines;
        if (lastSpace == std::wstring::npos) {
            if (breakIndex == lineStart)
                breakIndex += step; // at least one character a line
            if (writeLine(lineStart, breakIndex, true) < 0)
                walkEnded = true;
            lineStart = breakIndex;
        } else {
            // Lines whose baseline is outside the clip band are only measured.
            const int baseline = TranslatedY(static_cast<float>(rect.mY + yOffset));
            const bool visible =
                baseline >= mClipRect.mY && baseline < mClipRect.mY + mClipRect.mHeight + lineSpacing;
            writeLine(lineStart, lastSpace, visible);
            lineStart = lastSpace + 1;
            if (!newline) {
                while (lineStart < s.size() && s[lineStart] == L' ')
                    ++lineStart;
            }
        }
        i = lineStart;
        yOffset += lineSpacing;
        xOffset = 0;
        lineWidth = 0;
        lastSpace = std::wstring::npos;
        previous = 0;
    }

    if (lineStart < s.size()) {
        if (writeLine(lineStart, s.size(), true) >= 0)
            yOffset += lineSpacing;
    } else if (lastExamined == L'\n') {
        if (lastWidth != nullptr)
            *lastWidth = 0;
        yOffset += lineSpacing;
    }

    SetColor(savedColor);
    if (maxWidth != nullptr)
        *maxWidth = widest;
    if (lineCount != nullptr)
        *lineCount = lines + 1;
    return yOffset - lineSpacing + mFont->GetDescent();
}

int Graphics::GetWordWrappedHeight(int width, std::wstring const& s, int lineSpacing, int* maxWidth, int maxChars) {
    // A screen context that clips everything: the lines are laid out, not seen.
    Graphics measuring;
    measuring.mFont = mFont;
    measuring.mClipRect = TRect<int>(0, 0, 0, 0);
    return measuring.WriteWordWrapped(TRect<int>(0, 0, width, 0), s, lineSpacing, -1, maxWidth, maxChars, nullptr,
                                      nullptr);
}

void Graphics::DrawStringWordWrapped(std::wstring const& s, int x, int y, int width, int lineSpacing,
                                     int justification, int* maxWidth) {
    if (mFont == nullptr)
        return;
    const TRect<int> rect(x, y + mFont->GetAscentPadding() - mFont->GetAscent(), width, 0);
    WriteWordWrapped(rect, s, lineSpacing, justification, maxWidth, -1, nullptr, nullptr);
}

} // namespace Nuzo
