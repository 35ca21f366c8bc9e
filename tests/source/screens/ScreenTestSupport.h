#pragma once
// What the screen tests share: the real application loaded on the headless
// platform, frames until a transaction has ended, touches sent the way the
// shell sends them, a restart on the same Documents folder, and pixel probes.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/widgets/Touch.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/screens/ControlPlaces.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace ZrTest {

class ScreenFixture : public GameAppFixture {
protected:
    Nuzo::ZorORAre& Loaded() {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        Settle(app);
        return app;
    }
    // Frames until every screen has ended its transaction, then one more.
    void Settle(Nuzo::ZorORAre& app) {
        for (int frame = 0; frame < 120 && app.mTransactionCount > 0; ++frame) Frame();
        Frame();
    }
    void Goto(Nuzo::ZorORAre& app, int state) {
        app.GotoInterfaceState(state);
        Settle(app);
    }
    // The run ends as at exit (the profile is written) and starts again on
    // the same Documents folder.
    Nuzo::ZorORAre& Restarted() {
        Nuzo::AppExit();
        mLaunched = false;
        mPlatform.reset();
        InstallPlatform(GeneratedBundleDir());
        return Loaded();
    }
    // A touch of the view at a point: down, optionally moved, and up.
    void Touch(Nuzo::ZorORAre& app, float x, float y) { Drag(app, x, y, x, y); }
    void Drag(Nuzo::ZorORAre& app, float x0, float y0, float x1, float y1) {
        // The widget manager rewrites a touch into the receiver's coordinates
        // in place: each phase starts from a fresh copy in the view's.
        auto at = [](float x, float y, int phase) {
            Nuzo::_Touch touch;
            touch.mX = touch.mPrevX = x;
            touch.mY = touch.mPrevY = y;
            touch.mPhase = phase;
            return touch;
        };
        Nuzo::_Touch began = at(x0, y0, Nuzo::TOUCH_PHASE_BEGAN);
        app.TouchBegan(&began);
        Frame();
        if (x0 != x1 || y0 != y1) {
            Nuzo::_Touch moved = at(x1, y1, Nuzo::TOUCH_PHASE_MOVED);
            app.TouchMoved(&moved);
            Frame();
        }
        Nuzo::_Touch ended = at(x1, y1, Nuzo::TOUCH_PHASE_ENDED);
        app.TouchEnded(&ended);
        Frame();
    }
    // The action sheet on screen, if any.
    static Nuzo::ActionSheet* OpenSheet(Nuzo::ZorORAre& app) {
        for (Nuzo::Widget* widget : app.mWidgetManager->mWidgets)
            if (auto* sheet = dynamic_cast<Nuzo::ActionSheet*>(widget)) return sheet;
        return nullptr;
    }
    // Presses a button of the open sheet and lets it slide away and report.
    void Answer(Nuzo::ZorORAre& app, int button) {
        for (int frame = 0; frame < 20; ++frame) Frame();
        Nuzo::ActionSheet* sheet = OpenSheet(app);
        ASSERT_NE(sheet, nullptr);
        sheet->ButtonDepress(button);
        for (int frame = 0; frame < 20; ++frame) Frame();
    }
    Nuzo::CapturedFrame Shot() {
        Frame();
        return ScreenShot();
    }
    // Empty when the frame matches the reference of that name.
    static std::string Golden(const Nuzo::CapturedFrame& frame, const std::string& name) {
        return GoldenPng::Check(frame, (std::filesystem::path(ZR_SCREENS_GOLDEN_DIR) / name).string(), 24);
    }
    static int Brightness(const Nuzo::CapturedFrame& frame, int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }
};

} // namespace ZrTest
