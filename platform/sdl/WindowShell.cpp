#include "platform/sdl/WindowShell.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "NuzoAppFramework/app/LaunchUrl.h"
#include "NuzoAppFramework/app/StartGuard.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/Orientation.h"
#include "Win32Fakery/Win32Clock.h"
#include "platform/egl/PngWriter.h"
#include "platform/headless/GestureFingers.h"
#include "platform/sdl/AppController.h"
#include "platform/sdl/DisplayConnection.h"
#include "platform/sdl/SdlMailComposer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlTextOverlay.h"
#include "platform/sdl/SdlTouchInput.h"
#include "source/online/OnlinePlatform.h"

namespace Nuzo {

namespace {
// How often the run loop moves the online platform on while no frames run.
constexpr double kRunLoopSourcesInterval = 0.01;
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 480;
// The device turned a quarter clockwise at a time: its top points right
// (landscape right), down, then left (landscape left).
constexpr int kClockwiseOrientations[4] = {UI_ORIENTATION_PORTRAIT, UI_ORIENTATION_LANDSCAPE_RIGHT,
                                           UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN, UI_ORIENTATION_LANDSCAPE_LEFT};

bool StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // OpenGL ES 1.1 on X11 comes through EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string SystemVersion() {
    utsname name{};
    return uname(&name) == 0 ? name.release : "1.0";
}

double RefreshRate() {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60.0;
}

} // namespace

WindowShell::WindowShell(WindowShellOptions options)
    : mOptions(std::move(options)),
      mTouchInput(static_cast<float>(std::max(1, mOptions.scale)), kViewWidth, kViewHeight) {}

WindowShell::~WindowShell() = default;

DisplayFound WindowShell::FindDisplay() {
    const std::string x11 = Environment("DISPLAY"), wayland = Environment("WAYLAND_DISPLAY");
    DisplayFound found;
    found.named = !x11.empty() || !wayland.empty();
    if (!found.named) return found;
    // The drivers of the displays named, in SDL's own order: without them
    // SDL would end on a driver that shows nothing, and say nothing.
    if (Environment("SDL_VIDEODRIVER").empty()) {
        const char* drivers = x11.empty() ? "wayland" : wayland.empty() ? "x11" : "x11,wayland";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    if (!StartVideo()) {
        const std::string name = x11.empty() ? wayland : wayland.empty() ? x11 : x11 + " or " + wayland;
        found.unusable = "the display " + name + " cannot be used (" + SDL_GetError() + ")";
    }
    return found;
}

bool WindowShell::Run(const AppEntry& launch, const AppEntry& exit, std::string& error) {
    if (mPrelaunch) mPrelaunch(mOptions.resourceDir);
    if (!StartVideo()) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    SdlViewOptions viewOptions;
    viewOptions.width = kViewWidth;
    viewOptions.height = kViewHeight;
    viewOptions.scale = std::max(1, mOptions.scale);
    viewOptions.orientation = mOptions.startupOrientation;
    mView = SdlGameView::Create(viewOptions, error);
    if (!mView) return false;
    mWindowMade = true;
    WatchDisplayConnection(mView->Window());
    mTouchInput.SetOrientation(mOptions.startupOrientation);
    mTouchInput.SetWindow(mView->Window());
    // The application turns the picture itself: the view's bounds never
    // change, so its surface keeps the size it was made with.
    mView->Geometry().SetAutoresizesSurface(true);
    mView->Geometry().SetLockBounds(true);

    SdlPlatform platform(*mView);
    platform.ContextPool().PrepareAhead();
    PlatformSettings& settings = platform.Settings();
    settings.startupOrientation = mOptions.startupOrientation;
    settings.physicalDisplayWidth = kViewWidth;
    settings.physicalDisplayHeight = kViewHeight;
    settings.documentsDir = mOptions.documentsDir;
    settings.resourceDir = mOptions.resourceDir;
    platform.Install();

    SdlMailComposer mailComposer(mOptions.documentsDir);
    QokLogger::SetMailComposer(&mailComposer);

    AppControllerOptions controllerOptions;
    controllerOptions.systemVersion = SystemVersion();
    controllerOptions.deviceModel = kDeviceModelNames[std::clamp(mOptions.deviceType, 0, 2)];
    controllerOptions.refreshRate = RefreshRate();
    controllerOptions.appMain = launch;
    controllerOptions.appExit = exit;
    mController = std::make_unique<AppController>(*mView, controllerOptions);

    SdlTextOverlay textOverlay(mController->TextField());
    mView->SetOverlay([this, &textOverlay](float scale) {
        ++mFrames;
        textOverlay.Draw(scale);
    });
    std::string failure;
    bool standing = RunStartStep([this] { mController->ApplicationDidFinishLaunching(); }, failure) &&
                    RunStartStep(
                        [this] {
                            TurnWindow(mController->ViewController().InterfaceOrientation());
                            BecomeActive();
                            HandLaunchUrl();
                        },
                        failure);

    // A start that fails (out of memory, or a thread or context not made)
    // ends the run at once: no loading screen waits for a load that stopped.
    const Uint32 start = SDL_GetTicks();
    while (!mQuit && standing) {
        standing = RunStartStep([this] { RunLoopPass(); }, failure);
        // The mail client is watched, never waited for.
        mailComposer.Poll();
        if (mOptions.closeRequested && mOptions.closeRequested()) mQuit = true;
        if (!mQuit && !DisplayConnectionHolds()) {
            QokLogger::Log(__LINE__, __FUNCTION__, "closing: the display is gone");
            mQuit = true;
        }
        if (mOptions.runMilliseconds > 0 && SDL_GetTicks() - start >= static_cast<Uint32>(mOptions.runMilliseconds))
            mQuit = true;
    }

    bool ok = !standing || mOptions.screenshotPath.empty() || WriteScreenshot(error);
    mController->ApplicationWillTerminate();
    QokLogger::SetMailComposer(nullptr);
    mView->SetOverlay(nullptr);
    mController.reset();
    // The window and its contexts live on the dead connection: the calls
    // that would release them wait forever inside the X libraries, and the
    // process is about to end anyway. The server is looked for anew, as it
    // may have gone during the close's saves, after the loop last looked.
    if (!DisplayConnectionHolds()) static_cast<void>(mView.release());
    if (!standing) {
        error = "cannot start: " + failure;
        return false;
    }
    return ok;
}

void WindowShell::RunLoopPass() {
    double wait = mController->Driver().SecondsUntilDue(Win32Emulation::GetTickCount() / 1000.0);
    if (!mController->IsAnimating()) wait = std::min(wait, kRunLoopSourcesInterval);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min(wait, 0.1) * 1000.0))) {
        do {
            // The text field lies over the view: a click on its clear
            // button is the field's, not a touch of the game.
            if (TextFieldTakesClick(event)) continue;
            if (std::optional<_Touch> touch = mTouchInput.Convert(event)) {
                std::vector<_Touch> touches{*touch};
                if (touch->mPhase == TOUCH_PHASE_BEGAN) mController->TouchesBegan(touches);
                else if (touch->mPhase == TOUCH_PHASE_MOVED) mController->TouchesMoved(touches);
                else mController->TouchesEnded(touches, touch->mTimestamp);
            } else {
                Dispatch(event);
            }
            // A display found gone while SDL fetched the event is not
            // asked for more: SDL's pump would work on the dead connection.
        } while (!mQuit && !DisplayConnectionLost() && SDL_PollEvent(&event));
    }
    if (mQuit || DisplayConnectionLost()) return;
    if (!mController->IsAnimating()) MoveRunLoopSources();
    mController->FireFrameDriver();
    if (mLoopHook) mLoopHook(*this);
}

void WindowShell::Dispatch(const SDL_Event& event) {
    if (mController->TextField().HandleEvent(event)) return;
    switch (event.type) {
    case SDL_QUIT: mQuit = true; break;
    case SDL_WINDOWEVENT: WindowEvent(event.window); break;
    case SDL_KEYDOWN:
        if ((event.key.keysym.mod & KMOD_CTRL) == 0) break;
        if (event.key.keysym.sym == SDLK_RIGHT) TurnDevice(1);
        else if (event.key.keysym.sym == SDLK_LEFT) TurnDevice(3);
        else if (event.key.keysym.sym == SDLK_f) FourFingerTouch(event.key.timestamp / 1000.0);
        else if (event.key.keysym.sym == SDLK_s) Shake(event.key.timestamp / 1000.0);
        break;
    default: break;
    }
}

bool WindowShell::TextFieldTakesClick(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return false;
    const SDL_MouseButtonEvent& button = event.button;
    // As for touches: the left button, and never a click SDL made up from a finger.
    if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return false;
    const TurnPoint point = mTouchInput.ViewPointAt(static_cast<float>(button.x), static_cast<float>(button.y));
    return mController->TextField().HandleClick(point.x, point.y, event.type == SDL_MOUSEBUTTONDOWN);
}

void WindowShell::WindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: mQuit = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ResignActive(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: BecomeActive(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        ResignActive();
        mController->ApplicationDidEnterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        mController->ApplicationWillEnterForeground();
        BecomeActive();
        break;
    default: break;
    }
}

void WindowShell::BecomeActive() {
    if (mActive) return;
    mActive = true;
    // What came while the window was inactive (a browser's answer to the
    // login page) reaches the game before it hears that it is active again,
    // as a launch URL would.
    MoveRunLoopSources();
    mController->ApplicationDidBecomeActive();
}

void WindowShell::MoveRunLoopSources() { PumpOnlineTransport(); }

void WindowShell::ResignActive() {
    if (!mActive) return;
    mActive = false;
    mController->ApplicationWillResignActive();
}

void WindowShell::TurnDevice(int quarterTurns) {
    GameViewController& viewController = mController->ViewController();
    const int* current = std::find(std::begin(kClockwiseOrientations), std::end(kClockwiseOrientations),
                                   viewController.InterfaceOrientation());
    int index = current == std::end(kClockwiseOrientations) ? 0 : static_cast<int>(current - kClockwiseOrientations);
    // The window turns only when the interface does: a refused turn (text
    // entry, a locked orientation) leaves the picture as it is.
    if (viewController.DeviceOrientationChanged(kClockwiseOrientations[(index + quarterTurns) % 4]))
        TurnWindow(viewController.InterfaceOrientation());
}

void WindowShell::TurnWindow(int interfaceOrientation) {
    if (mView->Turn().QuarterTurns() == OrientationQuarterTurns(interfaceOrientation)) return;
    mView->SetOrientation(interfaceOrientation);
    mTouchInput.SetOrientation(interfaceOrientation);
}

void WindowShell::FourFingerTouch(double timestamp) {
    std::vector<_Touch> fingers = GestureFingers(kGestureFingerCount, timestamp);
    mController->TouchesBegan(fingers);
    for (_Touch& finger : fingers) finger.mPhase = TOUCH_PHASE_ENDED;
    mController->TouchesEnded(fingers, timestamp);
}

void WindowShell::Shake(double timestamp) {
    mController->MotionBegan(AppController::kMotionShake, timestamp);
    mController->MotionEnded(AppController::kMotionShake, timestamp);
}

void WindowShell::HandLaunchUrl() {
    if (!mOptions.launchUrl.empty()) Nuzo::HandLaunchUrl(mOptions.launchUrl);
}

bool WindowShell::WriteScreenshot(std::string& error) {
    if (DisplayConnectionLost()) {
        error = "cannot take the window shot " + mOptions.screenshotPath + ": the display is gone";
        return false;
    }
    mView->CaptureNextPresent();
    mController->RenderGLScene();
    return PngWriter::Write(mOptions.screenshotPath, mView->LastCapture(), error);
}

} // namespace Nuzo
