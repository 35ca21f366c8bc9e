/*
 * Checks how native input reaches the application in logical coordinates. Touches are mapped from
 * the portrait screen into the current orientation, and MapLogicalPointToScreenPoint goes the
 * other way. Keyboard frames and autorotation questions enter through the bridge functions, which
 * take no application argument and depend on the one global application object. Text entry state
 * is also global, so a test that turns it on has to turn it off again.
 */
#include "tests/NuzoAppFramework/app/AppFixture.h"

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/shell/TextEntryState.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

using namespace Nuzo;
using ZrTest::AppFixture;

TEST_F(AppFixture, TouchMappingPerOrientation) {
    struct Row {
        UI_ORIENTATION orientation;
        float x, y;
        float expectedX, expectedY;
    };
    // The screen is 320 x 480 in portrait. Landscape left gives (y, 320 - x), so (10, 300) becomes
    // (300, 310); landscape right gives (480 - y, x), so it becomes (180, 10). Upside down
    // subtracts both coordinates from the screen size.
    const Row rows[] = {
        {UI_ORIENTATION_PORTRAIT, 10, 300, 10, 300},
        {UI_ORIENTATION_LANDSCAPE_LEFT, 10, 300, 300, 310},
        {UI_ORIENTATION_LANDSCAPE_RIGHT, 10, 300, 180, 10},
        {UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN, 0, 0, 320, 480},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        mApp->InterfaceOrientationChanged(row.orientation);
        _Touch touch;
        touch.mX = touch.mPrevX = row.x;
        touch.mY = touch.mPrevY = row.y;
        mApp->MapTouch(&touch);
        EXPECT_FLOAT_EQ(touch.mX, row.expectedX);
        EXPECT_FLOAT_EQ(touch.mY, row.expectedY);
        EXPECT_FLOAT_EQ(touch.mPrevX, row.expectedX) << "the previous point maps the same way";
        EXPECT_FLOAT_EQ(touch.mPrevY, row.expectedY);
    }
}

TEST_F(AppFixture, OrientationChangeSwapsTheLogicalSize) {
    EXPECT_EQ(mApp->mWidth, 320);
    EXPECT_EQ(mApp->mHeight, 480);
    mApp->InterfaceOrientationChanged(UI_ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(mApp->mWidth, 480);
    EXPECT_EQ(mApp->mHeight, 320);
    EXPECT_EQ(mApp->mOrientation, UI_ORIENTATION_LANDSCAPE_LEFT);
}

TEST_F(AppFixture, LogicalPointToScreenPoint) {
    struct Row {
        UI_ORIENTATION orientation;
        float expectedX, expectedY; // for the logical point (10, 20)
    };
    // These undo the touch mapping: landscape left gives (320 - 20, 10) and landscape right (20,
    // 480 - 10). Face up has no screen direction to map to and answers -1 for both.
    const Row rows[] = {
        {UI_ORIENTATION_PORTRAIT, 10, 20},
        {UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN, 310, 460},
        {UI_ORIENTATION_LANDSCAPE_LEFT, 300, 10},
        {UI_ORIENTATION_LANDSCAPE_RIGHT, 20, 470},
        {UI_ORIENTATION_FACE_UP, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        mApp->mOrientation = row.orientation;
        float sx = 0, sy = 0;
        mApp->MapLogicalPointToScreenPoint(10, 20, &sx, &sy);
        EXPECT_FLOAT_EQ(sx, row.expectedX);
        EXPECT_FLOAT_EQ(sy, row.expectedY);
    }
}

namespace {
struct KeyboardWatcher : Widget {
    void KeyboardWillShow(TRect<int>& frame) override { frames.push_back(frame); }
    std::vector<TRect<int>> frames;
};
} // namespace

TEST_F(AppFixture, KeyboardFramesAreTruncatedToWholePoints) {
    KeyboardWatcher watcher;
    mApp->mWidgetManager->AddWidget(&watcher);
    // The values are x, y, width and height. Rounding would turn 263.9 into 264, so 263 shows
    // truncation.
    const float frame[4] = {0.0f, 263.9f, 320.0f, 216.1f};
    NuzoAppBridge_KeyboardWillShow(frame);
    ASSERT_EQ(watcher.frames.size(), 1u);
    EXPECT_EQ(watcher.frames[0].mY, 263);
    EXPECT_EQ(watcher.frames[0].mHeight, 216);
    // The watcher lives on the stack and must leave the manager before it goes out of scope.
    mApp->mWidgetManager->RemoveWidget(&watcher);
}

TEST_F(AppFixture, AutorotationIsRefusedWhileLockedOrEditing) {
    EXPECT_TRUE(NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION_LANDSCAPE_LEFT));
    SetNativeTextEntryActive(true);
    EXPECT_FALSE(NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION_LANDSCAPE_LEFT));
    // Editing is switched off before the lock is tried, so the refusal below can only come from
    // the lock.
    SetNativeTextEntryActive(false);
    mApp->LockOrientation(true);
    EXPECT_FALSE(NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION_PORTRAIT));
}

TEST(AppBridge, AutorotationWithoutAnApplicationIsRefused) {
    // A plain TEST builds no fixture; this also stops the test if an earlier one left its
    // application behind.
    ASSERT_EQ(gNuzoAppBase, nullptr);
    EXPECT_FALSE(NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION_PORTRAIT));
}
