// Pod buttons: where ring, pill and label go for the images and the size,
// and the motions of the kinds that animate themselves.

#include <gtest/gtest.h>

#include "source/interface/PodRoundButtons.h"
#include "source/interface/PodSizedButtons.h"
#include "source/interface/PodSpecialButtons.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"
#include "tests/source/interface/SizedTestImage.h"

namespace Nuzo {
namespace {

using ZrTest::SizedImage;

// Checks button layout and motion without drawing anything: each test builds a button, drives it,
// and reads its rectangles, label position or animation fields directly. The FrameCase rows all
// pass through one parameterised body, while plain tests cover the label, swapped images and the
// kinds that change over time. Time passes only through explicit Update calls, one for each tick,
// so the animated results come from counting ticks. Images and fonts are declared before the
// button that points at them, so they outlive it.
struct FrameCase {
    const char* name;
    int celWidth, celHeight;  // one cel of a two-cel strip
    int ringWidth, ringHeight;
    TRect<int> resize;  // applied when it has a width
    TPoint<int> pillOffset;
    TPoint<int> ringOffset;
    TRect<int> size;  // the button's rectangle afterwards
    TRect<int> ring;
    TRect<int> pill;
};

class PodButtonFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PodButtonFrameTest, PlacesRingAndPill) {
    const FrameCase& row = GetParam();
    auto strip = SizedImage(row.celWidth * 2, row.celHeight, 2);
    auto ring = SizedImage(row.ringWidth, row.ringHeight);
    PodSmallButton button(1, strip.get(), ring.get(), 1, L"", nullptr);
    // Cel 1 starts one cel width into the strip: a 120 wide cel gives a 240 wide strip and x 120.
    EXPECT_EQ(button.mNormalRect, TRect<int>(row.celWidth, 0, row.celWidth, row.celHeight)) << "the cel asked for";
    // The offsets go in before the layout below, which is what carries them into the two
    // rectangles.
    button.mPillOffset = row.pillOffset;
    button.mRingOffset = row.ringOffset;
    // A zero width means no resize: the button keeps the size it took from its images.
    if (row.resize.mWidth != 0)
        button.Resize(row.resize);
    else
        button.ComputeDrawFrames();
    EXPECT_EQ(button.GetRect(), row.size);
    EXPECT_EQ(button.mRingRect, row.ring);
    EXPECT_EQ(button.mPillRect, row.pill);
}

// Unresized, the button takes the larger width and the larger height of cel and ring, and centres
// both: a 120 x 60 cel and a 130 x 50 ring give 130 x 60, the pill at x (130 - 120) / 2 = 5 and
// the ring at y (60 - 50) / 2 = 5. Resizing stretches the ring to the whole button and keeps the
// pill's margins, so 200 wide leaves 200 - 2 * 5 = 190.
INSTANTIATE_TEST_SUITE_P(
    Frames, PodButtonFrameTest,
    ::testing::Values(
        FrameCase{"RingWiderThanPill", 120, 40, 130, 50, {}, {}, {}, {0, 0, 130, 50}, {0, 0, 130, 50}, {5, 5, 120, 40}},
        FrameCase{"PillWiderThanRing", 140, 40, 130, 50, {}, {}, {}, {0, 0, 140, 50}, {5, 0, 130, 50}, {0, 5, 140, 40}},
        FrameCase{
            "OddDifferenceTruncates", 121, 41, 130, 50, {}, {}, {}, {0, 0, 130, 50}, {0, 0, 130, 50}, {4, 4, 121, 41}},
        FrameCase{
            "PillTallerThanRing", 120, 60, 130, 50, {}, {}, {}, {0, 0, 130, 60}, {0, 5, 130, 50}, {5, 0, 120, 60}},
        FrameCase{"StretchedByResize",
                  120,
                  40,
                  130,
                  50,
                  {10, 20, 200, 50},
                  {},
                  {},
                  {10, 20, 200, 50},
                  {0, 0, 200, 50},
                  {5, 5, 190, 40}},
        FrameCase{"OffsetsMoveTheFrames",
                  120,
                  40,
                  130,
                  50,
                  {},
                  {1, -1},
                  {2, 3},
                  {0, 0, 130, 50},
                  {2, 3, 130, 50},
                  {6, 4, 120, 40}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(PodButtonTest, TheLabelBaselineCentresTheTextWithoutTheTopSixthOfItsAscent) {
    ZrTest::FixedTestFont font;
    auto strip = SizedImage(120, 40);
    auto ring = SizedImage(130, 50);
    PodSmallButton button(1, strip.get(), ring.get(), 0, L"", nullptr);
    button.SetFont(&font);
    button.mLabel = L"abc";  // 21 wide
    // The label was written straight into its field, so the layout has to be run by hand. Both
    // halves truncate: 99 / 2 gives 49 and 49 / 2 gives 24.
    button.ComputeDrawFrames();
    // x = 5 + (120 - 21) / 2; y = 5 + (40 - 1 + 12 - 12 / 6) / 2.
    EXPECT_EQ(button.mLabelPos, TPoint<int>(54, 29));

    button.mLabel.clear();
    button.Resize(0, 0, 300, 50);
    EXPECT_EQ(button.mLabelPos, TPoint<int>(54, 29)) << "an empty label keeps its old place";
}

TEST(PodButtonTest, SwappedImagesTakeTheCelAndKeepTheSize) {
    auto strip = SizedImage(240, 40, 2);
    auto ring = SizedImage(130, 50);
    auto wideStrip = SizedImage(300, 30, 2);
    PodSmallButton button(1, strip.get(), ring.get(), 0, L"", nullptr);
    // A null ring leaves the old one in place; only the strip and its cel change.
    button.SwapImages(wideStrip.get(), nullptr, 1);
    EXPECT_EQ(button.mButtonImage, wideStrip.get());
    EXPECT_EQ(button.mRingImage, ring.get());
    EXPECT_EQ(button.mNormalRect, TRect<int>(150, 0, 150, 30));
    EXPECT_EQ(button.GetRect(), TRect<int>(0, 0, 130, 50));
    // The 150 wide cel is wider than the ring, so its side margin is 0, and (50 - 30) / 2 = 10
    // remains above and below. At the kept 130 x 50 the pill is squeezed to 130 x 30.
    EXPECT_EQ(button.mPillRect, TRect<int>(0, 10, 130, 30));
}

TEST(PodButtonTest, ANetworkButtonFadesAndHidesOnTheTickAfterReachingZero) {
    auto icon = SizedImage(40, 40);
    PodNetworkButton button(1, icon.get(), nullptr, nullptr);
    EXPECT_EQ(button.GetRect(), TRect<int>(0, 0, 40, 40)) << "as large as its icon";

    button.Hide(true);
    // Disabled at once, although the button stays visible for the whole fade.
    EXPECT_TRUE(button.mDisabled);
    // A fade moves 0.04 a tick, so 25 ticks cover the way from 1 to 0.
    for (int tick = 1; tick <= 25; ++tick)
        button.Update();
    EXPECT_FLOAT_EQ(button.mAlpha, 0.0f);
    EXPECT_TRUE(button.mVisible) << "still shown on the tick it reached 0";
    button.Update();
    EXPECT_FALSE(button.mVisible);

    button.Show(true);
    button.Update();
    EXPECT_TRUE(button.mVisible);
    EXPECT_NEAR(button.mAlpha, 0.04f, 1e-6);
    EXPECT_FALSE(button.mDisabled);

    // Hidden and shown again before the fade ends: the fade turns round.
    for (int tick = 0; tick < 10; ++tick)
        button.Update();
    button.Hide(true);
    button.Update();
    button.Show(true);
    button.Update();
    EXPECT_TRUE(button.mVisible);
    // 0.04 plus ten ticks is 0.44; one tick of hiding takes it to 0.40 and one of showing brings
    // it back.
    EXPECT_NEAR(button.mAlpha, 0.44f, 1e-5);

    // With false there is no fade: visibility and opacity change without an Update.
    button.Hide(false);
    EXPECT_FALSE(button.mVisible);
    button.Show(false);
    EXPECT_TRUE(button.mVisible);
    EXPECT_FLOAT_EQ(button.mAlpha, 1.0f);
}

TEST(PodButtonTest, TheChestSparklesTurnOnlyWithNewContent) {
    PodQuokkaButton chest(1, nullptr);
    chest.Update();
    EXPECT_EQ(chest.mSparkleAngleA, 0.0);
    chest.SetNewContent(true);
    EXPECT_EQ(chest.mRingImage, nullptr);
    // Three ticks of 0.015 for angle A, 0.006 for the phase and 0.004 for angle B.
    for (int tick = 0; tick < 3; ++tick)
        chest.Update();
    EXPECT_NEAR(chest.mSparkleAngleA, 0.045, 1e-12);
    EXPECT_NEAR(chest.mSparklePhase, 0.018, 1e-12);
    // The expected value uses the short 6.28318 because the tolerance is too tight for a more
    // exact full turn.
    EXPECT_NEAR(chest.mSparkleAngleB, 6.28318 - 0.012, 1e-12) << "B turns the other way, wrapping below 0";

    chest.SetNewContent(false);
    chest.Update();
    EXPECT_NEAR(chest.mSparkleAngleA, 0.045, 1e-12) << "frozen for the next time";

    // A full phase cycle wraps back into [0, 2).
    chest.SetNewContent(true);
    // 400 ticks add 2.4 to the phase, more than its cycle of 2, but only 6.0 to angle A, less than
    // a full turn.
    for (int tick = 0; tick < 400; ++tick)
        chest.Update();
    EXPECT_GE(chest.mSparklePhase, 0.0);
    EXPECT_LE(chest.mSparklePhase, 2.0);
    EXPECT_LT(chest.mSparkleAngleA, 6.28318);
}

}  // namespace
}  // namespace Nuzo
