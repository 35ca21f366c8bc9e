#pragma once
// The application delegate on real parts without a display: Mesa's
// surfaceless EGL surface as the GL view (it records each present, and
// whether the graphics lock was held then), a recording application made by
// the "game entry", and a millisecond clock that moves only when told.

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "platform/sdl/AppController.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace ZrTest {

using Events = std::vector<std::string>;

// Records every draw of the screen.
struct DrawRecorder : Nuzo::Widget {
    explicit DrawRecorder(Events& events) : mEvents(events) {}
    void Draw(Nuzo::Graphics*) override { mEvents.push_back("draw"); }
    Events& mEvents;
};

// Most overrides only record and do not call the base class, so what the base would do on those
// events does not happen in these tests. Updating is the exception.
class RecordingApp : public Nuzo::NuzoAppBase {
public:
    explicit RecordingApp(Events& events) : mEvents(events), mDrawRecorder(events) {
        mWidgetManager->AddWidget(&mDrawRecorder);
    }
    // The manager holds a plain pointer to a member of this class. Members are destroyed before
    // the base class is, so the widget has to be taken out here or the pointer would dangle.
    ~RecordingApp() override { mWidgetManager->RemoveWidget(&mDrawRecorder); }

    bool UpdateApp() override {
        // Recorded ahead of the base's update, so this entry comes before whatever the update
        // itself causes, and it shows the device type as it stood at that moment.
        mEvents.push_back("update type " + std::to_string(mDeviceType));
        return NuzoAppBase::UpdateApp();
    }
    void HandleOpenURLRequest(const char* url) override { mEvents.push_back(std::string("url ") + url); }
    void TouchBegan(Nuzo::_Touch* touch) override { RecordTouch("began", *touch); }
    void TouchMoved(Nuzo::_Touch* touch) override { RecordTouch("moved", *touch); }
    void TouchEnded(Nuzo::_Touch* touch) override { RecordTouch("ended", *touch); }
    void TouchesCanceled() override { mEvents.push_back("cancelled"); }
    void GotFocus() override { mEvents.push_back("active"); }
    void LostFocus() override { mEvents.push_back("resigned"); }
    void InterfaceOrientationChanged(Nuzo::UI_ORIENTATION orientation) override {
        mEvents.push_back("orientation " + std::to_string(orientation));
        // Kept by hand because the base's handler is not called.
        mOrientation = orientation;
    }
    void ShakeBegan(double) override { mEvents.push_back("shake"); }
    void DeviceOrientationChanged(Nuzo::UI_ORIENTATION orientation) override {
        mEvents.push_back("device " + std::to_string(orientation));
    }
    void AccelerometerDidAccelerate(double x, double, double, double timestamp) override {
        // Only x and the time are recorded, both cut to whole numbers: x = 1.9 at 12.7 reads
        // "accelerometer 1 at 12".
        mEvents.push_back("accelerometer " + std::to_string(static_cast<int>(x)) + " at " +
                          std::to_string(static_cast<int>(timestamp)));
    }
    void ImagePickerCancelled() override { mEvents.push_back("picker cancelled"); }
    void MoviePlayerContentPreloadDidFinish(bool finished) override {
        mEvents.push_back(finished ? "movie ready" : "movie failed");
    }
    void MoviePlayerPlaybackDidFinish() override { mEvents.push_back("movie finished"); }

private:
    void RecordTouch(const char* phase, const Nuzo::_Touch& touch) {
        // Coordinates lose their fraction, while the time keeps six decimals: a touch at (10.5,
        // 20) and 1.5 reads "began 10,20 t=1.500000".
        mEvents.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(touch.mX)) + "," +
                          std::to_string(static_cast<int>(touch.mY)) + " t=" + std::to_string(touch.mTimestamp));
    }

    Events& mEvents;
    DrawRecorder mDrawRecorder;
};

// The headless surface standing in for the window and its GL view.
class HeadlessShellWindow : public Nuzo::ShellWindow, public Nuzo::ShellView {
public:
    // Both are held by reference, so the platform and the list must outlive this window.
    HeadlessShellWindow(Nuzo::EglHeadlessPlatform& platform, Events& events) : mPlatform(platform), mEvents(events) {}

    Nuzo::ShellView& View() override { return *this; }
    void MakeKeyAndVisible() override { mEvents.push_back("visible"); }
    void SetCurrentContext() override { mPlatform.Display().MakeCurrent(mPlatform.View().Context()); }
    void SwapBuffers() override {
        mPlatform.View().SwapBuffers();
        // A recursive lock: only another thread can tell whether it is held.
        bool free = std::async(std::launch::async, [] {
                        // The probe gives the lock back on the thread that took it, and the caller
                        // waits for the answer, so a lock held by the caller stays held
                        // throughout. Taking it means nobody held it, which is recorded as
                        // "present unlocked".
                        bool taken = Nuzo::GraphicsCritSect.TryLock();
                        if (taken) Nuzo::GraphicsCritSect.Unlock();
                        return taken;
                    }).get();
        mEvents.push_back(free ? "present unlocked" : "present");
    }

private:
    Nuzo::EglHeadlessPlatform& mPlatform;
    Events& mEvents;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        mPlatform = Nuzo::EglHeadlessPlatform::Create(Nuzo::EglViewOptions{}, error);
        // A failure here ends set-up early, but the test framework still runs TearDown, where
        // resetting the empty pointers does nothing.
        ASSERT_TRUE(mPlatform) << error;
        mPlatform->Settings().documentsDir = mHome.Path() + "/";
        mPlatform->Install();
        Nuzo::SetAppDataFolder(mPlatform->Settings().documentsDir);
        mWindow = std::make_unique<HeadlessShellWindow>(*mPlatform, mEvents);
        Nuzo::AppControllerOptions options;
        // A derived fixture that wants another system or device sets these two members before this
        // runs, for instance in its constructor.
        options.systemVersion = mSystemVersion;
        options.deviceModel = mDeviceModel;
        // The callbacks capture the fixture and run later, so mApp is null until the controller
        // calls this one, and null again after the exit callback.
        options.appMain = [this] {
            mEvents.push_back("AppMain");
            mApp = std::make_unique<RecordingApp>(mEvents);
            mApp->SetClock(&mAppClock);
        };
        options.appExit = [this] {
            mEvents.push_back("AppExit");
            mApp.reset();
        };
        // Read anew at each call, so a test passes time by changing mTick.
        options.tickCount = [this] { return mTick; };
        mController = std::make_unique<Nuzo::AppController>(*mWindow, options);
    }

    void TearDown() override {
        // The controller goes first, since it was built on the window and its callbacks reach into
        // the fixture. The window refers to the platform, so the platform goes last.
        mController.reset();
        mApp.reset();
        mWindow.reset();
        mPlatform.reset();
    }

    // Launches and forgets what launching recorded.
    void Launch() {
        mController->ApplicationDidFinishLaunching();
        mEvents.clear();
    }

    std::string mSystemVersion = "4.0";
    std::string mDeviceModel = "iPhone";
    std::uint32_t mTick = 1000;
    // Declared ahead of the window and the application, which refer to it, so it is destroyed
    // after them.
    Events mEvents;
    TempDir mHome;
    // The application keeps a pointer to this clock. It is separate from mTick, and moving one
    // leaves the other where it was.
    Nuzo::ManualAppClock mAppClock;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
    std::unique_ptr<HeadlessShellWindow> mWindow;
    std::unique_ptr<RecordingApp> mApp;
    std::unique_ptr<Nuzo::AppController> mController;
};

} // namespace ZrTest
