#include "platform/headless/HeadlessShell.h"

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/app/LaunchUrl.h"
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/app/StartGuard.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "platform/egl/PngWriter.h"
#include "platform/egl/ScreenTurn.h"
#include "platform/egl/UprightFrame.h"
#include "platform/headless/GestureFingers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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
    std::string failure;
    bool standing = RunStartStep(launch, failure);
    if (gNuzoAppBase == nullptr) {
        error = standing ? "the application was not created" : "cannot start: " + failure;
        return false;
    }
    gNuzoAppBase->SetClock(&clock);
    // However long the loader really takes, the game sees it come in at the
    // same steps in every run.
    gNuzoAppBase->SetLoadingPaceSteps(mOptions.loadingSteps);
    // The application seeded the C library's generator from the real
    // millisecond tick at its start, which a busy machine moves; on the
    // virtual clock that tick is always the same.
    srandom(static_cast<unsigned>(clock.Now() * 1000.0));
    NuzoAppBridge_SetDeviceType(mOptions.deviceType);
    if (standing) {
        standing = RunStartStep(
            [&] {
                NuzoAppBridge_AppBecameActive();
                if (!mOptions.launchUrl.empty()) HandLaunchUrl(mOptions.launchUrl);
            },
            failure);
    }

    const int endStep = EndStep();
    size_t next = 0;
    bool ok = true;
    std::vector<const HeadlessEvent*> pendingShots;
    // A start that fails (out of memory, or a thread or context not made)
    // ends the run at once: no loading screen waits for a load that stopped.
    while (ok && standing) {
        if (mOptions.closeRequested && mOptions.closeRequested()) break;
        standing = RunStartStep(
            [&] {
                mSteps = gNuzoAppBase->mUpdateCount;
                for (; next < mScript.events.size() && mScript.events[next].step <= mSteps; ++next) {
                    const HeadlessEvent& event = mScript.events[next];
                    if (event.kind == HeadlessEvent::Kind::Shot) pendingShots.push_back(&event);
                    else Dispatch(event);
                }
                clock.Set(1.0 + static_cast<double>(mFrames) * kFrameSeconds);
                NuzoAppBridge_Update();
                BridgeGraphicsLock lock;
                NuzoAppBridge_Draw();
                platform->View().SwapBuffers();
            },
            failure);
        if (!standing) break;
        ++mFrames;
        mSteps = gNuzoAppBase->mUpdateCount;
        if (mFrameObserver) mFrameObserver(mSteps);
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
            // As the player sees the screen: a landscape shot is upright.
            const CapturedFrame shot = UprightFrame(platform->View().ReadFrame(), gNuzoAppBase->InterfaceOrientation());
            if (!PngWriter::Write(path, shot, error)) ok = false;
            it = pendingShots.erase(it);
        }
        // Every event due by the end runs, one at the end step too.
        const bool eventsDue = next < mScript.events.size() && mScript.events[next].step <= endStep;
        if (mSteps >= endStep && pendingShots.empty() && !eventsDue) break;
    }
    mLoadingFinished = !gNuzoAppBase->mLoadingStarted || gNuzoAppBase->mLoadingHandled;
    gNuzoAppBase->SetClock(nullptr);
    exit();
    platform.reset();
    if (!standing) {
        error = "cannot start: " + failure;
        return false;
    }
    return ok;
}

int HeadlessShell::EndStep() const {
    if (mScript.endStep >= 0) return mScript.endStep;
    return std::max(mOptions.defaultEndStep, mScript.LastStep());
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
    // The script points at the picture as the shots show it, upright: turn
    // the point back onto the device's screen.
    ScreenTurn turn(static_cast<float>(mOptions.physicalWidth), static_cast<float>(mOptions.physicalHeight));
    turn.SetOrientation(gNuzoAppBase->InterfaceOrientation());
    const TurnPoint view = turn.ScreenPointAt(event.x, event.y);
    _Touch touch;
    touch.mX = view.x;
    touch.mY = view.y;
    touch.mPrevX = phase == TOUCH_PHASE_BEGAN ? view.x : mLastTouchX;
    touch.mPrevY = phase == TOUCH_PHASE_BEGAN ? view.y : mLastTouchY;
    touch.mTapCount = 1;
    touch.mTimestamp = event.step / 100.0;
    touch.mPhase = phase;
    mLastTouchX = view.x;
    mLastTouchY = view.y;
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
