#include "platform/headless/HeadlessShell.h"

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/app/LaunchUrl.h"
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "platform/egl/PngWriter.h"
#include "platform/headless/GestureFingers.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>
#include <cstdlib>

namespace Nuzo {

namespace {
constexpr double kFrameSeconds = 1.0 / 30.0;

} // namespace

HeadlessShell::HeadlessShell(HeadlessOptions options, HeadlessScript script)
    : mOptions(std::move(options)), mScript(std::move(script)) {}

bool HeadlessShell::Run(const AppEntry& launch, const AppEntry& exit, std::string& error) {
    if (mPrelaunch) mPrelaunch(mOptions.resourceDir);
    EglViewOptions viewOptions;
    viewOptions.width = static_cast<float>(mOptions.physicalWidth);
    viewOptions.height = static_cast<float>(mOptions.physicalHeight);
    viewOptions.colorFormat = mOptions.colorFormat;
    std::unique_ptr<EglHeadlessPlatform> platform = EglHeadlessPlatform::Create(viewOptions, error);
    if (!platform) return false;
    platform->ContextPool().PrepareAhead();
    PlatformSettings& settings = platform->Settings();
    settings.startupOrientation = mOptions.startupOrientation;
    settings.physicalDisplayWidth = mOptions.physicalWidth;
    settings.physicalDisplayHeight = mOptions.physicalHeight;
    settings.documentsDir = mOptions.documentsDir;
    settings.resourceDir = mOptions.resourceDir;
    platform->Install();
    // A fresh context: nothing the renderer remembers of GL state holds.
    ResetRenderer();

    // No sound device: the mixer runs on SDL's dummy driver, at the same
    // pace, so the run does not depend on the machine's audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ManualAppClock clock;
    launch();
    if (gNuzoAppBase == nullptr) {
        error = "the application was not created";
        return false;
    }
    gNuzoAppBase->SetClock(&clock);
    NuzoAppBridge_SetDeviceType(mOptions.deviceType);
    NuzoAppBridge_AppBecameActive();
    if (!mOptions.launchUrl.empty()) HandLaunchUrl(mOptions.launchUrl);

    const int endStep = mScript.endStep >= 0 ? mScript.endStep : mOptions.defaultEndStep;
    size_t next = 0;
    bool ok = true;
    std::vector<const HeadlessEvent*> pendingShots;
    auto frameStart = std::chrono::steady_clock::now();
    while (ok) {
        mSteps = gNuzoAppBase->mUpdateCount;
        for (; next < mScript.events.size() && mScript.events[next].step <= mSteps; ++next) {
            const HeadlessEvent& event = mScript.events[next];
            if (event.kind == HeadlessEvent::Kind::Shot) pendingShots.push_back(&event);
            else Dispatch(event);
        }

        // The loading thread works in real time: while it runs, frames keep
        // at most the display's pace, so the loading screen is seen as on a
        // device and the steps do not race past a load that has not finished.
        if (gNuzoAppBase->mLoadingStarted && !gNuzoAppBase->mLoadingHandled)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrameSeconds));
        frameStart = std::chrono::steady_clock::now();
        clock.Set(1.0 + static_cast<double>(mFrames) * kFrameSeconds);
        NuzoAppBridge_Update();
        NuzoAppBridge_GraphicsLock();
        NuzoAppBridge_Draw();
        platform->View().SwapBuffers();
        NuzoAppBridge_GraphicsUnlock();
        ++mFrames;
        mSteps = gNuzoAppBase->mUpdateCount;
        // Shots that fell due in this frame show this frame; other events
        // wait for the next frame, in file order.
        for (; next < mScript.events.size() && mScript.events[next].step <= mSteps &&
               mScript.events[next].kind == HeadlessEvent::Kind::Shot;
             ++next)
            pendingShots.push_back(&mScript.events[next]);

        for (auto it = pendingShots.begin(); it != pendingShots.end();) {
            if ((*it)->step > mSteps) {
                ++it;
                continue;
            }
            std::string path = mOptions.shotsDir + "/" + (*it)->fileName;
            if (!PngWriter::Write(path, platform->View().ReadFrame(), error)) ok = false;
            it = pendingShots.erase(it);
        }
        if (mSteps >= endStep && pendingShots.empty()) break;
    }
    mLoadingFinished = !gNuzoAppBase->mLoadingStarted || gNuzoAppBase->mLoadingHandled;
    gNuzoAppBase->SetClock(nullptr);
    exit();
    platform.reset();
    return ok;
}

void HeadlessShell::Dispatch(const HeadlessEvent& event) {
    using Kind = HeadlessEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan: Touch(event, TOUCH_PHASE_BEGAN); break;
    case Kind::TouchMoved: Touch(event, TOUCH_PHASE_MOVED); break;
    case Kind::TouchEnded: Touch(event, TOUCH_PHASE_ENDED); break;
    case Kind::Orientation: Rotate(event.orientation); break;
    case Kind::FocusLost: NuzoAppBridge_AppResignedActive(); break;
    case Kind::FocusGained: NuzoAppBridge_AppBecameActive(); break;
    case Kind::Background: NuzoAppBridge_AppDidEnterBackground(); break;
    case Kind::FourFinger: FourFingerTouch(event.step / 100.0); break;
    case Kind::Shake:
        NuzoAppBridge_ShakeBegan(event.step / 100.0);
        NuzoAppBridge_ShakeEnded(event.step / 100.0);
        break;
    case Kind::Shot:
    case Kind::End: break;
    }
}

void HeadlessShell::Touch(const HeadlessEvent& event, int phase) {
    _Touch touch;
    touch.mX = event.x;
    touch.mY = event.y;
    touch.mPrevX = phase == TOUCH_PHASE_BEGAN ? event.x : mLastTouchX;
    touch.mPrevY = phase == TOUCH_PHASE_BEGAN ? event.y : mLastTouchY;
    touch.mTapCount = 1;
    touch.mTimestamp = event.step / 100.0;
    touch.mPhase = phase;
    mLastTouchX = event.x;
    mLastTouchY = event.y;
    if (phase == TOUCH_PHASE_BEGAN) NuzoAppBridge_TouchBegan(&touch);
    else if (phase == TOUCH_PHASE_MOVED) NuzoAppBridge_TouchMoved(&touch);
    else NuzoAppBridge_TouchEnded(&touch);
}

void HeadlessShell::FourFingerTouch(double timestamp) {
    std::vector<_Touch> fingers = GestureFingers(kGestureFingerCount, timestamp);
    for (_Touch& finger : fingers) NuzoAppBridge_TouchBegan(&finger);
    for (_Touch& finger : fingers) {
        finger.mPhase = TOUCH_PHASE_ENDED;
        NuzoAppBridge_TouchEnded(&finger);
    }
}

void HeadlessShell::Rotate(int orientation) {
    auto target = static_cast<UI_ORIENTATION>(orientation);
    if (!NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(target)) return;
    // A rotation cancels touches in flight, as the window shell's does.
    NuzoAppBridge_TouchesCancelled();
    NuzoAppBridge_GraphicsSetWorldRotation(OrientationAngleDegrees(orientation));
    NuzoAppBridge_InterfaceOrientationChanged(target);
}

} // namespace Nuzo
