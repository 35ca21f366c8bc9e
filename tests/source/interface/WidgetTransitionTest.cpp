// Widget transitions with their images cached through the real headless
// renderer: what each operation hides, moves, fades and shows tick by tick,
// the flip changing face at 90 degrees, and an end too short for a tick.

#include <gtest/gtest.h>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/WidgetTransition.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {

// A widget painted in two colours: its left half and its right half.
class TwoToneWidget : public Widget {
public:
    TwoToneWidget(Color left, Color right) : mLeft(left), mRight(right) {}
    // The right half takes the width left over, so an odd width leaves no unpainted column: 101
    // splits into 50 and 51.
    void Draw(Graphics* g) override {
        g->SetColor(mLeft);
        g->FillRect(0, 0, mWidth / 2, mHeight);
        g->SetColor(mRight);
        g->FillRect(mWidth / 2, 0, mWidth - mWidth / 2, mHeight);
    }
    Color mLeft;
    Color mRight;
};

constexpr Rgba kYellow{255, 255, 0, 255};

// Both pages fill the same 320 x 200 area of a shared panel, and newPage, added last, lies in
// front. The transition joins that panel when a test starts it.
class WidgetTransitionTest : public HeadlessRendererFixture {
protected:
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it is checked
        // here before anything else is built.
        if (HasFatalFailure())
            return;
        manager.Resize(320, 480);
        panel.Resize(0, 0, 320, 480);
        manager.AddWidget(&panel);
        oldPage.Resize(0, 100, 320, 200);
        newPage.Resize(0, 100, 320, 200);
        panel.AddWidget(&oldPage);
        panel.AddWidget(&newPage);
    }
    void TearDown() override {
        // The widgets are members of the fixture, so they are detached from their parents before
        // either side is destroyed, and before the renderer is torn down.
        panel.RemoveAllWidgets();
        manager.RemoveAllWidgets();
        HeadlessRendererFixture::TearDown();
    }

    // The tests count a tick as a hundredth of a second: 0.5 seconds last 50 ticks, and 25 ticks
    // reach the middle.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    CapturedFrame Draw() {
        return RenderFrame([this](Graphics&) { manager.DrawScreen(); });
    }

    WidgetManager manager{nullptr};
    Widget panel;
    TwoToneWidget oldPage{Color(255, 0, 0), Color(255, 0, 0)};
    // Two different halves let the flip test tell an upright face from a mirrored one.
    TwoToneWidget newPage{Color(0, 0, 255), Color(255, 255, 0)};
    WidgetTransition transition;
};

TEST_F(WidgetTransitionTest, FadeOutHidesTheWidgetAndFadesItsImage) {
    // newPage lies in front at the same place and would cover the fading image.
    newPage.SetVisible(false);
    transition.FadeOut(&oldPage, 0.0f, 0.5f);
    EXPECT_FALSE(oldPage.mVisible);
    EXPECT_EQ(transition.mParent, &panel);
    EXPECT_TRUE(panel.IsBelow(&oldPage, &transition)) << "placed just in front of the widget";
    EXPECT_PIXEL_NEAR(Draw(), 160, 200, kRed);
    Ticks(25);
    const Rgba half = PixelOf(Draw(), 160, 200);
    // Half of 255 is 127.5, and the margin allows for rounding in the drawing.
    EXPECT_NEAR(half.a, 127, 3);
    Ticks(25);
    EXPECT_FALSE(transition.IsTransitioning());
    EXPECT_FALSE(transition.mVisible);
    EXPECT_FALSE(oldPage.mVisible) << "a faded-out widget stays hidden";
    EXPECT_PIXEL_NEAR(Draw(), 160, 200, kClear);
}

TEST_F(WidgetTransitionTest, SlideInMovesTheImageFromOutsideAndShowsTheWidgetOnTheLastTick) {
    oldPage.SetVisible(false);
    // At 100 high, the image starts at y = -100, just above the panel's top edge, and ends at the
    // widget's own y = 40.
    newPage.Resize(10, 40, 200, 100);
    transition.SlideIn(&newPage, TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    EXPECT_EQ(transition.mY, -100);
    Ticks(25);
    EXPECT_GT(transition.mY, -100);
    EXPECT_LT(transition.mY, 40);
    EXPECT_FALSE(newPage.mVisible);
    // This makes 49 ticks, one short of the end, so the next single tick must be the one that
    // shows the widget.
    Ticks(24);
    EXPECT_TRUE(transition.HasStarted());
    Ticks(1);
    EXPECT_EQ(TPoint<int>(transition.mX, transition.mY), TPoint<int>(10, 40));
    EXPECT_TRUE(newPage.mVisible);
    EXPECT_FALSE(transition.IsTransitioning());
}

TEST_F(WidgetTransitionTest, CrossFadeKeepsTheOldImageOpaqueUnderTheNewOne) {
    transition.Swap(&oldPage, &newPage, TRANSITION_TYPE_CROSS_FADE, TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    EXPECT_FALSE(oldPage.mVisible);
    EXPECT_FALSE(newPage.mVisible);
    Ticks(25);
    // x = 40 is in newPage's blue half. Blue at half strength over opaque red gives about 128 red
    // and 127 blue.
    const Rgba mid = PixelOf(Draw(), 40, 200);
    EXPECT_EQ(mid.a, 255) << "the old image is still opaque";
    EXPECT_NEAR(mid.r, 128, 3);
    EXPECT_NEAR(mid.b, 127, 3);
    Ticks(25);
    EXPECT_FALSE(oldPage.mVisible);
    EXPECT_TRUE(newPage.mVisible);
    EXPECT_PIXEL_NEAR(Draw(), 40, 200, kBlue);
}

TEST_F(WidgetTransitionTest, PushSlidesBothImagesByTheWholeWidth) {
    transition.Swap(&oldPage, &newPage, TRANSITION_TYPE_PUSH, TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    // The key tracks are read in ticks, so 50 is the end of the half second and 25 its middle.
    EXPECT_EQ(transition.mFromPosKeys(50.0f), TPoint<int>(-320, 0));
    EXPECT_EQ(transition.mToPosKeys(0.0f), TPoint<int>(320, 0));
    EXPECT_EQ(transition.mToPosKeys(50.0f), TPoint<int>(0, 0));
    EXPECT_FLOAT_EQ(transition.mToAlphaKeys(25.0f), 1.0f) << "the new image is in by half time";
    EXPECT_FLOAT_EQ(transition.mFromAlphaKeys(25.0f), 1.0f) << "the old one fades only after it";
}

TEST_F(WidgetTransitionTest, AUnionOfWidgetsApartDrawsEachImageAtItsOffset) {
    oldPage.Resize(0, 0, 100, 50);
    newPage.Resize(200, 300, 100, 50);
    transition.Swap(&oldPage, &newPage, TRANSITION_TYPE_CROSS_FADE, TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    // The union reaches from the first page's corner to the second's far corner: 200 + 100 = 300
    // wide and 300 + 50 = 350 high.
    EXPECT_EQ(transition.GetRect(), TRect<int>(0, 0, 300, 350));
    EXPECT_EQ(transition.mToOffset, TPoint<int>(200, 300));
    Ticks(49);
    const CapturedFrame frame = Draw();
    EXPECT_PIXEL_NEAR(frame, 10, 10, kRed);
    // After 49 of 50 ticks the new image is at 98 percent, so its blue is about 250.
    EXPECT_NEAR(PixelOf(frame, 210, 310).b, 250, 5);
    // This point is in the union but in neither page, so nothing may be painted there.
    EXPECT_PIXEL_NEAR(frame, 150, 150, kClear);
}

TEST_F(WidgetTransitionTest, TheFlipChangesFaceAtNinetyDegreesAndEndsUpright) {
    transition.Swap(&oldPage, &newPage, TRANSITION_TYPE_FLIP, TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    // The half turn takes 50 ticks and passes 90 degrees at tick 25, so ticks 24 and 26 lie on
    // either side of it.
    Ticks(24);
    EXPECT_LT(transition.mFlipKeys(24.0f), 90.0f);
    EXPECT_PIXEL_NEAR(Draw(), 160, 200, kRed) << "the old face turning away";
    Ticks(2);
    EXPECT_GT(transition.mFlipKeys(26.0f), 90.0f);
    // The face is still almost edge-on and very narrow, so the sample is only 5 pixels right of
    // the centre at 160.
    EXPECT_PIXEL_NEAR(Draw(), 165, 200, kYellow) << "the new face, its right half seen on the right";
    Ticks(23);
    const CapturedFrame frame = Draw();
    EXPECT_PIXEL_NEAR(frame, 20, 200, kBlue);
    EXPECT_PIXEL_NEAR(frame, 300, 200, kYellow);
    Ticks(1);
    EXPECT_TRUE(newPage.mVisible);
}

TEST_F(WidgetTransitionTest, AnEndShorterThanATickStillEnds) {
    newPage.SetVisible(false);
    // The duration is a tenth of a tick, so the first tick already lies past the end.
    transition.SlideIn(&newPage, TRANSITION_SUBTYPE_LEFT, 0.0f, 0.001f);
    Ticks(1);
    EXPECT_FALSE(transition.IsTransitioning());
    EXPECT_TRUE(newPage.mVisible);
}

}  // namespace
}  // namespace Nuzo
