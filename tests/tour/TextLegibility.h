#pragma once
// Every text the player sees reads against what is drawn behind it: each
// string the fonts draw on the screen is kept off it alone and the screen
// drawn again without moving the clock. The pixels that change are the
// string's; of those, its glyph fill is the ones showing the text's own
// colour. The text's shade there against the same pixels without the text
// gives the contrast, by the usual rule for legible text (at least 4.5:1).

#include "tests/tour/ButtonReach.h"

#include <string>
#include <vector>

namespace ZrTour {

// The contrast of one string drawn on the screen.
struct ReadText {
    std::string text;       // as drawn, in UTF-8
    int x = 0, y = 0;       // the top left corner of its glyph fill
    double contrast = 0;
};

// Every string drawn on the screen that reads below the legible contrast.
std::vector<ReadText> TextsHardToRead(const Redraw& redraw);

// Why a text on the tour's screen (its stop's name) may read below that
// contrast, or nullptr when it may not.
const char* WhyLetPass(const std::string& screen, const std::string& text);

} // namespace ZrTour
