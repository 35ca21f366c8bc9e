// The font interface's own defaults, which fonts that measure only whole
// strings rely on.
#include <gtest/gtest.h>

#include <climits>

#include "NuzoAppFramework/graphics/Font.h"

namespace Nuzo {
namespace {

// Measures every character as 7 pixels, except 'A' as 11.
class StringOnlyFont : public Font {
public:
    int StringWidth(const std::wstring& text) override {
        int width = 0;
        for (wchar_t c : text)
            width += c == L'A' ? 11 : 7;
        return width;
    }
    Font* Duplicate() override { return new StringOnlyFont(*this); }
};

TEST(FontTest, CharacterWidthsComeFromStringWidth) {
    StringOnlyFont font;
    EXPECT_EQ(font.CharWidth(L'A'), 11);
    EXPECT_EQ(font.CharWidthKern(L'A', L'V'), font.StringWidth(L"A")) << "no kerning by default";
    EXPECT_EQ(font.CharWidthKern(L'b', 0), 7);
}

TEST(FontTest, MetricsDeriveFromTheFourFields) {
    StringOnlyFont font;
    EXPECT_EQ(font.GetLineSpacing(), 0);
    font.mAscent = 12;
    font.mHeight = 10;
    font.mLineSpacingOffset = 3;
    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(copy->GetDescent(), -2) << "not clamped";
    EXPECT_EQ(copy->GetLineSpacing(), 13);
    EXPECT_EQ(copy->GetAscent(), 12);
}

// A damaged font file may carry any 32-bit metrics: the derived metrics are
// clamped into int range instead of overflowing.
TEST(FontTest, DerivedMetricsOfExtremeFieldsAreClamped) {
    struct Case {
        int ascent, height, lineSpacingOffset;
        int descent, lineSpacing;
    };
    const Case cases[] = {
        {0, INT_MAX, 1, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {5, INT_MIN + 3, -3, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        StringOnlyFont font;
        font.mAscent = c.ascent;
        font.mHeight = c.height;
        font.mLineSpacingOffset = c.lineSpacingOffset;
        EXPECT_EQ(font.GetDescent(), c.descent) << c.height << " - " << c.ascent;
        EXPECT_EQ(font.GetLineSpacing(), c.lineSpacing) << c.height << " + " << c.lineSpacingOffset;
    }
}

} // namespace
} // namespace Nuzo
