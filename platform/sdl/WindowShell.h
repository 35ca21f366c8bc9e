#pragma once
// The window shell: what a player runs. Builds the window with its GL view,
// installs the window platform, launches the application through the
// delegate and then runs SDL's event loop, driving frames at 30 a second:
//
//   left mouse button and fingers   touches
//   focus lost / gained             resign / become active
//   minimise / restore              background / foreground
//   closing the window              termination (so does a close request,
//                                   see WindowShellOptions)
//   Ctrl+Right / Ctrl+Left          turn the simulated device a quarter turn
//                                   clockwise / anticlockwise; the window
//                                   turns with it and shows the picture
//                                   upright (landscape: a landscape window)
//   Ctrl+F                          four fingers down and up (developer gesture)
//   Ctrl+S                          a shake of the device
//
// While the window is inactive no frames run, but the run loop still moves
// the online platform on (HTTP replies, the route watcher, the answers of
// the social network's pages over loopback), as a device's run loop
// delivers network callbacks whatever the frames do; what arrived is
// delivered before the application hears that it is active again.
//
// [X] frames  [X] touches  [X] rotation  [X] text field  [X] launch URL
// [X] log mail  [ ] photo picker, movie player, accelerometer (idle)

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/SdlGameView.h"
#include "platform/sdl/SdlTouchInput.h"

namespace Nuzo {

class AppController;

struct WindowShellOptions {
    std::string documentsDir;   // ends in "/"
    std::string resourceDir;    // ends in "/"
    int deviceType = 0;         // 0 phone, 1 media player, 2 tablet
    int startupOrientation = 1;
    int scale = 2;              // window pixels per point
    std::string launchUrl;      // handed to the application after launch
    int runMilliseconds = 0;    // 0: until the window is closed
    std::string screenshotPath; // a PNG of the window at the end
    // Asked at every pass of the event loop: true closes the game as closing
    // the window does. Null: never.
    std::function<bool()> closeRequested;
};

struct DisplayFound {
    bool named = false;
    // Why the display named cannot be used, naming it, with SDL's reason;
    // empty when it can.
    std::string unusable;
    bool UsableAndNamed() const { return named && unusable.empty(); }
};

class WindowShell {
public:
    using AppEntry = std::function<void()>;
    using AppPrelaunchEntry = std::function<void(const std::string& resourceDir)>;
    // Called once per pass of the event loop, after the events and the
    // frame; tests push events from here.
    using LoopHook = std::function<void(WindowShell&)>;

    explicit WindowShell(WindowShellOptions options);
    ~WindowShell();

    // The display the environment names ($DISPLAY, $WAYLAND_DISPLAY), and
    // whether SDL's video starts on it. Only a real display counts, X11 or
    // Wayland: SDL's off-screen and dummy drivers, which it falls back on
    // when the others fail, show nothing anywhere, and are taken only when
    // the user names them in $SDL_VIDEODRIVER. Leaves SDL's video running
    // on a display that can be used.
    static DisplayFound FindDisplay();

    // Runs the application until the window closes (or the run time ends).
    // False with error set when the window cannot be made, the screenshot
    // cannot be written or the start fails (out of memory, or a thread or GL
    // context not made: the run then ends at once).
    [[nodiscard]] bool Run(const AppEntry& launch, const AppEntry& exit, std::string& error);

    void SetLoopHook(LoopHook hook) { mLoopHook = std::move(hook); }
    // Called with the resource folder first thing in Run, before the window
    // and its GL context are made, so the application's start-up work
    // overlaps the platform's set-up.
    void SetPrelaunch(AppPrelaunchEntry prelaunch) { mPrelaunch = std::move(prelaunch); }
    // Ends the loop after the current pass, as closing the window does.
    void RequestQuit() { mQuit = true; }

    AppController* Controller() { return mController.get(); }
    SdlGameView* View() { return mView.get(); }
    // Whether Run made the window (a run that failed before did not).
    bool WindowMade() const { return mWindowMade; }
    int FramesPresented() const { return mFrames; }

private:
    // One pass of the event loop: the events that came (or none within the
    // frame driver's wait), the online platform's work, the frame when due.
    void RunLoopPass();
    void Dispatch(const SDL_Event& event);
    // A left-button click the text field takes (its clear button).
    bool TextFieldTakesClick(const SDL_Event& event);
    void WindowEvent(const SDL_WindowEvent& event);
    void Touch(const SDL_Event& event);
    void TurnDevice(int quarterTurns);
    // The window shows the interface orientation's picture upright.
    void TurnWindow(int interfaceOrientation);
    // Ctrl+F: the developer's four-finger touch; Ctrl+S: a shake.
    void FourFingerTouch(double timestamp);
    void Shake(double timestamp);
    void BecomeActive();
    void ResignActive();
    // The online platform's work between frames (see above).
    void MoveRunLoopSources();
    void HandLaunchUrl();
    [[nodiscard]] bool WriteScreenshot(std::string& error);

    WindowShellOptions mOptions;
    std::unique_ptr<SdlGameView> mView;
    bool mWindowMade = false;
    std::unique_ptr<AppController> mController;
    SdlTouchInput mTouchInput;
    LoopHook mLoopHook;
    AppPrelaunchEntry mPrelaunch;
    bool mQuit = false;
    bool mActive = false;
    int mFrames = 0;
};

} // namespace Nuzo
