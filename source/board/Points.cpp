/*
 * Turns the anchor into the text's top-left corner once, when the object is made, and works out
 * the opacity from the ticks left.
 */
#include "source/board/Points.h"

#include "NuzoAppFramework/fonts/Font.h"

#include <algorithm>

namespace Nuzo {

Points::Points(Font* font, const std::wstring& text, int x, int y, int ticks, int justification, Color color,
               int screenWidth)
    : mFont(font), mText(text), mX(x), mY(y), mTicksLeft(ticks), mTicksTotal(ticks), mTextColor(color) {
    const int width = font ? font->StringWidth(text) : 0;
    if (justification == JUSTIFY_CENTRE)
        mX -= width / 2;
    else if (justification == JUSTIFY_RIGHT)
        mX -= width;
    if (mX < 0)
        mX = 2;
    else if (mX + width >= screenWidth)
        mX = screenWidth - width - 2;
    mY -= font ? font->GetAscent() : 0;
    mWidth = width;
    mHeight = font ? font->GetHeight() : 0;
}

int Points::Alpha() const {
    float elapsed = static_cast<float>(mTicksTotal - mTicksLeft);
    // The smaller ramp wins: with 60 ticks in all, 4 elapsed give min(4/8, 56/18) = 0.5, alpha
    // 127, and 9 left give the same.
    float f = std::min(elapsed / 8.0f, mTicksLeft / 18.0f);
    return f > 1.0f ? 255 : static_cast<int>(f * 255);
}

} // namespace Nuzo
