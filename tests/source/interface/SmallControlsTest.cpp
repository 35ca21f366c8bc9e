// The small controls: label placement and fading, the image control's
// size, and the activity indicator's fades and animation time.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/interface/ActivityIndicator.h"
#include "source/interface/ImageWidget.h"
#include "source/interface/LabelWidget.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"
#include "tests/source/interface/SizedTestImage.h"

namespace Nuzo {
namespace {

// The label "abcd" (28 wide) in FixedTestFont (ascent 12, height 16) in a
// 100 x 40 rectangle with insets 3, 4, 5, 6.
struct LabelCase {
    const char* name;
    // For both alignments -1 is left or top, 0 the centre and 1 right or bottom; the last row
    // below covers a value outside these.
    int hAlignment;
    int vAlignment;
    bool insets;
    int width;  // of the label
    TPoint<int> expected;
};

class LabelPlacementTest : public ::testing::TestWithParam<LabelCase> {};

// The position is read from what the font was asked to draw, so the label's own drawing code does
// the placing and no pixels are needed.
TEST_P(LabelPlacementTest, PlacesTheBaselineOrigin) {
    const LabelCase& row = GetParam();
    ZrTest::FixedTestFont font;
    LabelWidget label(L"abcd", &font);
    label.Resize(0, 0, row.width, 40);
    label.mHAlignment = row.hAlignment;
    label.mVAlignment = row.vAlignment;
    if (row.insets)
        label.SetInsets(Insets(3, 4, 5, 6));
    // No image stands behind this Graphics; the test font logs each string with its place and
    // colour in mDrawn.
    Graphics g(nullptr);
    label.Draw(&g);
    // Asserted, because at(0) below would throw on an empty log.
    ASSERT_EQ(font.mDrawn->size(), 1u);
    EXPECT_EQ(TPoint<int>(font.mDrawn->at(0).x, font.mDrawn->at(0).y), row.expected);
}

// The expected y is the baseline, not the top of the text, so the ascent is part of it: 0 + 12 =
// 12 without insets and 4 + 12 = 16 with them. An alignment of 2 gives 0 on both axes, and even
// the insets are left out.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelPlacementTest,
                         ::testing::Values(LabelCase{"DefaultsTopLeft", -1, -1, false, 100, {0, 12}},
                                           LabelCase{"TopLeftInsets", -1, -1, true, 100, {3, 16}},
                                           // (3 + 100 - 5 - 28) / 2; 4 + 12 + (40 - 4 - 6 - 16) / 2
                                           LabelCase{"Centred", 0, 0, true, 100, {35, 23}},
                                           // 100 - 5 - 28; 40 - 6 + 12 - 16
                                           LabelCase{"BottomRight", 1, 1, true, 100, {67, 30}},
                                           // (0 + 20 - 0 - 28) / 2 truncates toward zero
                                           LabelCase{"CentredWiderThanTheLabel", 0, -1, false, 20, {-4, 12}},
                                           LabelCase{"OtherValuesGiveZero", 2, 2, true, 100, {0, 0}}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(LabelWidgetTest, OpacityScalesTheColoursAlphaOnlyBelowOne) {
    ZrTest::FixedTestFont font;
    LabelWidget label(L"x", &font);
    EXPECT_FALSE(label.mClipping);
    Graphics g(nullptr);
    label.Draw(&g);
    label.SetColor(0, Color(10, 20, 30, 200));
    label.Draw(&g);
    // At half opacity 255 becomes 127.5, which truncates to 127. The draw before this one ran at
    // full opacity, so its alpha of 200 went through unchanged.
    label.mAlpha = 0.5f;
    label.SetColor(0, Color(10, 20, 30, 255));
    label.Draw(&g);
    ASSERT_EQ(font.mDrawn->size(), 3u);
    EXPECT_EQ(font.mDrawn->at(0).color, Color(0, 0, 0, 255)) << "opaque black by default";
    EXPECT_EQ(font.mDrawn->at(1).color, Color(10, 20, 30, 200));
    EXPECT_EQ(font.mDrawn->at(2).color, Color(10, 20, 30, 127));
}

TEST(LabelWidgetTest, SizeToFitMovesTheLabelToTheOrigin) {
    ZrTest::FixedTestFont font;
    LabelWidget label(L"abc", &font);
    label.Resize(30, 40, 5, 5);
    label.SetInsets(Insets(1, 2, 3, 4));
    label.SizeToFit();
    // Three glyphs of 7 make 21, and the insets bring the label to 25 x 22. The old position 30,
    // 40 is lost, so a caller has to place the label after fitting it.
    EXPECT_EQ(label.GetRect(), TRect<int>(0, 0, 1 + 3 + 21, 2 + 4 + 16));
}

TEST(ImageWidgetTest, TakesTheImagesSize) {
    auto image = ZrTest::SizedImage(40, 30);
    ImageWidget widget(image.get(), ImageWidget::GEOMETRY_CENTERED);
    EXPECT_EQ(widget.GetRect(), TRect<int>(0, 0, 40, 30));
    EXPECT_EQ(widget.GetMinWidth(), 40);
    EXPECT_EQ(widget.GetMinHeight(), 30);
}

// Ticks until the indicator's opacity stops changing in the direction.
int TicksUntil(ActivityIndicator& indicator, float alpha) {
    int ticks = 0;
    // The exact comparison relies on the fade landing precisely on 0 or 1. The limit of 100 ends
    // the loop if it never does, and the returned 100 then fails the caller's check; an indicator
    // already at the target returns 0.
    while (indicator.mAlpha != alpha && ticks < 100) {
        indicator.Update();
        ++ticks;
    }
    return ticks;
}

TEST(ActivityIndicatorTest, FadesInAndOutAtItsOwnRateAndRestartsItsAnimation) {
    ActivityIndicator indicator;
    // Hidden first, so that the animated Show has to start from opacity 0.
    indicator.SetVisible(false);
    indicator.Show(true);
    EXPECT_TRUE(indicator.mVisible);
    EXPECT_FLOAT_EQ(indicator.mAlpha, 0.0f);
    EXPECT_EQ(TicksUntil(indicator, 1.0f), 25);
    EXPECT_EQ(indicator.mAnimTick, 25);
    indicator.Update();
    EXPECT_EQ(indicator.mAnimTick, 26) << "keeps animating while shown";

    indicator.Hide(true);
    EXPECT_EQ(TicksUntil(indicator, 0.0f), 25);
    EXPECT_TRUE(indicator.mVisible);
    // Reaching 0 and hiding are separate ticks: this extra Update hides the indicator and also
    // resets its animation time.
    indicator.Update();
    EXPECT_FALSE(indicator.mVisible) << "hidden on the 26th tick";
    EXPECT_EQ(indicator.mAnimTick, 0);

    indicator.Show(true);
    indicator.Update();
    EXPECT_EQ(indicator.mAnimTick, 1) << "the animation starts over";

    indicator.Hide(false);
    EXPECT_FALSE(indicator.mVisible);
    // Without animation the opacity jumps to 1 and needs no Update.
    indicator.Show(false);
    EXPECT_FLOAT_EQ(indicator.mAlpha, 1.0f);
}

TEST(ActivityIndicatorTest, AShowDuringTheFadeOutTurnsItRound) {
    ActivityIndicator indicator;
    indicator.Show(false);
    indicator.Hide(true);
    for (int tick = 0; tick < 10; ++tick)
        indicator.Update();
    // Kept so that the check needs only one step from here: from about 0.6 the next tick must go
    // up to about 0.64, not restart from 0 or carry on down.
    const float faded = indicator.mAlpha;
    indicator.Show(true);
    indicator.Update();
    EXPECT_NEAR(indicator.mAlpha, faded + ActivityIndicator::kFadeStep, 1e-6);
}

}  // namespace
}  // namespace Nuzo
