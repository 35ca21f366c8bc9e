// The font interface's own defaults, which fonts that measure only whole
// strings rely on.
#include <gtest/gtest.h>

#include "NuzoAppFramework/fonts/Font.h"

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

} // namespace
} // namespace Nuzo
