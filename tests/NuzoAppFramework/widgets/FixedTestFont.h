#pragma once
// A font of fixed metrics for layout tests: every character is 7 pixels
// wide, ascent 12, height 16 and a line-spacing offset of 2 (spacing 18). It
// draws nothing, but records every string it is asked to draw, with the
// place and the colour, in a list shared by all its duplicates (widgets keep
// their own duplicate of a font).

#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/graphics/Font.h"

namespace ZrTest {

struct DrawnText {
    std::wstring text;
    int x;
    int y;
    Nuzo::Color color;
};

class FixedTestFont : public Nuzo::Font {
public:
    static constexpr int kCharWidth = 7;

    FixedTestFont() {
        mAscent = 12;
        mHeight = 16;
        mLineSpacingOffset = 2;
    }
    int StringWidth(const std::wstring& text) override { return kCharWidth * static_cast<int>(text.size()); }
    void DrawString(Nuzo::Graphics*, int x, int y, const std::wstring& text, const Nuzo::Color& color,
                    const Nuzo::TRect<int>&) override {
        mDrawn->push_back(DrawnText{text, x, y, color});
    }
    Nuzo::Font* Duplicate() override { return new FixedTestFont(*this); }

    std::shared_ptr<std::vector<DrawnText>> mDrawn = std::make_shared<std::vector<DrawnText>>();
};

}  // namespace ZrTest
