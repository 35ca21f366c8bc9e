#pragma once
// A floating score text: the points of one run or blast, rising slowly and
// fading in and out over its lifetime in update ticks. Owned by the board.

#include "NuzoAppFramework/geometry/Color.h"

#include <string>

namespace Nuzo {

class Points {
public:
    Points(const std::wstring& text, int x, int y, int ticks, Color color)
        : mText(text), mX(x), mY(y), mTicksLeft(ticks), mTicksTotal(ticks), mTextColor(color) {}

    // Alpha 0-255: fades in over 8 ticks and out over the last 18.
    int Alpha() const;

    std::wstring mText;
    int mX;
    int mY;
    int mTicksLeft;
    int mTicksTotal;
    Color mTextColor;
};

} // namespace Nuzo
