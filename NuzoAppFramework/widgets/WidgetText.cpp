// Widget text helpers: centred lines, strings and word-wrapped text in the
// widget's colour-code setting, and numbers drawn from a strip of digit images.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

namespace {

// The zeros stand for a missing font: a plain centred line then starts at half the widget's width
// and reports an empty rectangle.
struct LineMetrics {
    int width = 0;
    int ascent = 0;
    int height = 0;
};

// A context without a font measures and draws nothing.
LineMetrics MeasureLine(Graphics* g, const std::wstring& text) {
    LineMetrics metrics;
    if (Font* font = g->GetFont()) {
        metrics.width = font->StringWidth(text);
        metrics.ascent = font->GetAscent();
        metrics.height = font->GetHeight();
    }
    return metrics;
}

// The widget's colour-code setting in force on the context for one call.
class ColoredStringScope {
public:
    // The old setting is copied in the initialiser list, before the body overwrites it.
    explicit ColoredStringScope(Graphics* g) : mGraphics(g), mSaved(g->mWriteColoredString) {
        g->mWriteColoredString = Widget::mWriteColoredString;
    }
    // Runs after the caller's return value has been computed, so the whole call sees the widget's
    // setting and the context gets its own back.
    ~ColoredStringScope() { mGraphics->mWriteColoredString = mSaved; }
    ColoredStringScope(const ColoredStringScope&) = delete;
    ColoredStringScope& operator=(const ColoredStringScope&) = delete;

private:
    Graphics* mGraphics;
    bool mSaved;
};

} // namespace

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::wstring& text) {
    const LineMetrics line = MeasureLine(g, text);
    const int x = (mWidth - line.width) / 2;
    g->DrawString(text, x, y);
    return TRect<int>(x, y - line.ascent, line.width, line.height);
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::wstring& text, Color main, Color shadow,
                                     const TPoint<int>& shadowOffset) {
    const LineMetrics line = MeasureLine(g, text);
    const int x = (mWidth - line.width) / 2;
    // The shadow goes first so that the text covers it; the context is left with the main colour.
    g->SetColor(shadow);
    g->DrawString(text, x + shadowOffset.mX, y + shadowOffset.mY);
    g->SetColor(main);
    g->DrawString(text, x, y);
    // Covers text and shadow together: with an offset of (-2, 3) the left edge moves 2 to the
    // left, the width grows by 2 and the height by 3, while the top stays.
    return TRect<int>(x + std::min(shadowOffset.mX, 0), y - line.ascent + std::min(shadowOffset.mY, 0),
                      line.width + std::abs(shadowOffset.mX), line.height + std::abs(shadowOffset.mY));
}

int Widget::WriteString(Graphics* g, const std::wstring& text, int x, int y, int width, int justification,
                        bool drawString, int offset, int length) {
    const ColoredStringScope scope(g);
    return g->WriteString(text, x, y, width, justification, drawString, offset, length, -1);
}

int Widget::WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::wstring& text, int lineSpacing,
                             int justification) {
    const ColoredStringScope scope(g);
    return g->WriteWordWrapped(rect, text, lineSpacing, justification, nullptr, -1, nullptr, nullptr);
}

// Measures under the same colour-code setting that WriteWordWrapped draws with.
int Widget::GetWordWrappedHeight(Graphics* g, int width, const std::wstring& text, int lineSpacing) {
    const ColoredStringScope scope(g);
    return g->GetWordWrappedHeight(width, text, lineSpacing, nullptr, -1);
}

int Widget::GetNumDigits(int value) {
    // Widened before negating, because the lowest int has no positive counterpart in int. The sign
    // is not counted: -120 gives 3, and 0 gives 1.
    long long rest = value < 0 ? -static_cast<long long>(value) : value;
    int digits = 1;
    while (rest >= 10) {
        rest /= 10;
        ++digits;
    }
    return digits;
}

// Treats the strip as ten equal cells, 0 to 9 from the left, and shifts the whole image so that
// the wanted cell falls into the clip. With cells 20 wide, digit 3 at x 50 draws the strip at -10,
// which puts its columns 60 to 79 at 50 to 69.
void Widget::WriteNumberFromStrip(Graphics* g, int value, int x, int y, Image* strip, int spacing) {
    // Only non-negative values have a digit for every character.
    if (strip == nullptr || value < 0)
        return;
    const int digitWidth = strip->GetWidth() / 10;
    const std::string digits = std::to_string(value);
    for (char c : digits) {
        const int digit = c - '0';
        // A new copy for each digit keeps one digit's clip from affecting the next or the caller's
        // context.
        Graphics digitGraphics(*g);
        digitGraphics.ClipRect(x, y, digitWidth, strip->GetHeight());
        digitGraphics.DrawImage(strip, x - digitWidth * digit, y);
        x += digitWidth + spacing;
    }
}

} // namespace Nuzo
