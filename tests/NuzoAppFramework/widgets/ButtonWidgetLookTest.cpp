// Which look a push button draws in each state, seen through its
// DrawButtonImage hook (the one derived buttons replace).

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::TRect;
using ZrTest::EventLog;

// Four images told apart by address alone, so what they contain does not matter. The struct must
// outlive the button that points into it.
struct Looks {
    Nuzo::Image normal;
    Nuzo::Image over;
    Nuzo::Image down;
    Nuzo::Image disabled;
};

// Logs each image draw as text instead of painting, so a test can compare the order, the look, the
// offset and the opacity of what Draw asks for.
class RecordingButton : public Nuzo::ButtonWidget {
public:
    RecordingButton(Looks* looks, EventLog* log) : Nuzo::ButtonWidget(1, nullptr), mLooks(looks), mLog(log) {}

    // A rectangle with a width means the look was cut from a shared image, so the rectangle names
    // it; with no width the image does. Alpha is added only while the context colorizes images,
    // which separates a fading hover draw from a plain one.
    void DrawButtonImage(Nuzo::Graphics* g, Nuzo::Image* image, const TRect<int>& rect, int x, int y) override {
        std::string entry = rect.mWidth != 0 ? RectName(rect) : ImageName(image);
        entry += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        if (g->GetColorizeImages())
            entry += " alpha " + std::to_string(g->GetColor().mAlpha);
        mLog->push_back(entry);
    }

    // A null or foreign image becomes ?, which matches no expected entry and so shows up in the
    // comparison.
    std::string ImageName(Nuzo::Image* image) const {
        if (image == &mLooks->normal)
            return "normal";
        if (image == &mLooks->over)
            return "over";
        if (image == &mLooks->down)
            return "down";
        return image == &mLooks->disabled ? "disabled" : "?";
    }
    // Compares by value and takes the first match, so the four rectangles must differ for the name
    // to mean anything.
    std::string RectName(const TRect<int>& rect) const {
        if (rect == mNormalRect)
            return "normalRect";
        if (rect == mOverRect)
            return "overRect";
        if (rect == mDownRect)
            return "downRect";
        return rect == mDisabledRect ? "disabledRect" : "?";
    }

    Looks* mLooks;
    EventLog* mLog;
};

struct LookCase {
    // Becomes the suffix of the test name, so it must be unique and hold only characters valid
    // there.
    const char* name;
    const char* images; // letters n, o, d, x: which own images the button has
    bool rects;         // cut the looks from the normal image instead
    bool over;
    bool down;
    bool disabled;
    bool inverted;
    double overAlpha;
    EventLog expected;
};

class ButtonLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(ButtonLookTest, DrawsTheLookOfItsState) {
    const LookCase& row = GetParam();
    Looks looks;
    EventLog log;
    // Declared after the looks and the log, so it is destroyed before what it points to.
    RecordingButton button(&looks, &log);
    button.Resize(0, 0, 60, 20);
    const std::string images = row.images;
    auto has = [&](char look) { return images.find(look) != std::string::npos; };
    button.mButtonImage = has('n') ? &looks.normal : nullptr;
    // In this mode only the normal image can be set; the four rectangles are stacked 20 apart, so
    // their y alone tells the looks apart.
    if (row.rects) {
        button.mNormalRect = TRect<int>(0, 0, 60, 20);
        button.mOverRect = TRect<int>(0, 20, 60, 20);
        button.mDownRect = TRect<int>(0, 40, 60, 20);
        button.mDisabledRect = TRect<int>(0, 60, 60, 20);
    } else {
        button.mOverImage = has('o') ? &looks.over : nullptr;
        button.mDownImage = has('d') ? &looks.down : nullptr;
        button.mDisabledImage = has('x') ? &looks.disabled : nullptr;
    }
    button.mIsOver = row.over;
    button.mIsDown = row.down;
    button.mDisabled = row.disabled;
    button.mInverted = row.inverted;
    button.mOverAlpha = row.overAlpha;

    Nuzo::Graphics g(nullptr);
    button.Draw(&g);
    EXPECT_EQ(log, row.expected);
}

// The pressed look needs both down and over; down alone, a finger dragged off, shows the hover
// look. Inverted swaps this, so an untouched button looks pressed and a pressed one hovered.
// Without a down image, the fallback is drawn at (1,1) instead. An overAlpha of 0.5 draws normal
// first, then over with alpha 127, which is 127.5 truncated; at 1.0 normal is left out, as an
// opaque hover image replaces it. A down image alone, with no normal image, still goes through the
// image hook.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonLookTest,
    ::testing::Values(
        LookCase{"Idle", "nodx", false, false, false, false, false, 0.0, {"normal (0,0)"}},
        LookCase{"Hovered", "nodx", false, true, false, false, false, 0.0, {"over (0,0)"}},
        LookCase{"Pressed", "nodx", false, true, true, false, false, 0.0, {"down (0,0)"}},
        LookCase{"HeldButDraggedOff", "nodx", false, false, true, false, false, 0.0, {"over (0,0)"}},
        LookCase{"PressedWithoutDownImage", "no", false, true, true, false, false, 0.0, {"over (1,1)"}},
        LookCase{"PressedWithOnlyNormal", "n", false, true, true, false, false, 0.0, {"normal (1,1)"}},
        LookCase{"InvertedUntouchedLooksPressed", "nodx", false, false, false, false, true, 0.0, {"down (0,0)"}},
        LookCase{"InvertedPressedLooksHovered", "nodx", false, true, true, false, true, 0.0, {"over (0,0)"}},
        LookCase{"Disabled", "nodx", false, false, false, true, false, 0.0, {"disabled (0,0)"}},
        LookCase{"DisabledWithoutItsImage", "nod", false, false, false, true, false, 0.0, {"normal (0,0)"}},
        LookCase{"HoverImageFading", "nodx", false, false, false, false, false, 0.5,
                 {"normal (0,0)", "over (0,0) alpha 127"}},
        LookCase{"HoverImageFull", "nodx", false, false, false, false, false, 1.0, {"over (0,0) alpha 255"}},
        LookCase{"HoveredCutFromTheSheet", "n", true, true, false, false, false, 0.0, {"overRect (0,0)"}},
        LookCase{"PressedCutFromTheSheet", "n", true, true, true, false, false, 0.0, {"downRect (0,0)"}},
        LookCase{"DownImageAloneIsImageMode", "d", false, false, false, false, true, 0.0, {"down (0,0)"}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(ButtonDrawTest, NoDrawDrawsNothing) {
    Looks looks;
    EventLog log;
    RecordingButton button(&looks, &log);
    // Gives the button something to draw, so the empty log is due to mNoDraw.
    button.mButtonImage = &looks.normal;
    button.mNoDraw = true;
    Nuzo::Graphics g(nullptr);
    button.Draw(&g);
    EXPECT_TRUE(log.empty());
}

TEST(ButtonDrawTest, TheFadingHoverImageLeavesTheContextAsItWas) {
    Looks looks;
    EventLog log;
    RecordingButton button(&looks, &log);
    button.mButtonImage = &looks.normal;
    button.mOverImage = &looks.over;
    // Half opacity makes Draw turn colorizing on for the hover image; left on, it would affect
    // images drawn later with the same context.
    button.mOverAlpha = 0.5;
    Nuzo::Graphics g(nullptr);
    button.Draw(&g);
    EXPECT_FALSE(g.GetColorizeImages());
}

} // namespace
