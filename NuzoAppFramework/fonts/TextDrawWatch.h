#pragma once
// A seam for checks that read the text on the screen: while a watch is set,
// every string a bitmap font is about to draw is shown to it first, and the
// watch may keep that string off the screen (to see what lies behind it).
// The string is laid out the same either way, so nothing else moves. No
// watch is set in the game.

#include <string>

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

class TextDrawWatch {
public:
    virtual ~TextDrawWatch() = default;
    // The string about to be drawn in the colour; returns whether it is drawn.
    virtual bool Drawing(const std::wstring& text, const Color& color) = 0;
};

// The watch shown every string drawn from now on; nullptr for none. Not owned.
void SetTextDrawWatch(TextDrawWatch* watch);

} // namespace Nuzo
