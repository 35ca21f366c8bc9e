#pragma once
// A floating score text: the points of one run or blast, rising slowly and
// fading in and out over its lifetime in update ticks. Owned by the board
// and drawn by it (never part of the widget tree). Its position is the
// text's top-left on the screen, kept on screen when it is made.

#include "NuzoAppFramework/geometry/Color.h"

#include <string>

namespace Nuzo {

class Font;
class Graphics;

class Points {
public:
    // Justification of the text against x.
    enum { JUSTIFY_CENTRE = 0, JUSTIFY_RIGHT = 1, JUSTIFY_LEFT = 2 };

    // The text in the font (null measures as 0 wide and 0 high) with its
    // baseline at y, placed against x by the justification and moved inside
    // a screen that wide.
    Points(Font* font, const std::wstring& text, int x, int y, int ticks, int justification, Color color,
           int screenWidth);

    // Alpha 0-255: fades in over 8 ticks and out over the last 18.
    int Alpha() const;
    // Draws the text in its own coordinates (its top-left at 0, 0).
    void Draw(Graphics* g) const;

    Font* mFont;
    std::wstring mText;
    int mX;
    int mY;
    int mWidth = 0;
    int mHeight = 0;
    int mTicksLeft;
    int mTicksTotal;
    Color mTextColor;
};

} // namespace Nuzo
