#pragma once
// The headless shell: runs the application object with no display and no
// sound device, on a virtual clock, from a script of touches, orientation and
// focus changes, and writes PNG screenshots. A run is repeatable to the
// pixel: the game sees its loading thread come in step with the virtual
// clock, whatever the machine's speed or load.
//
// Screenshots and scripted touches see the screen as the player does: a
// landscape picture upright, 480 x 320 points.
//
// Each frame does what a display tick of the window shell does, in the same
// order: the update entry (skipped while rotating, which is instant here),
// then the graphics lock, the draw entry, present, unlock. Frames come at 30
// a second of the virtual clock, so a frame runs three or four 10 ms steps.
//
// [X] touches  [X] orientation  [X] focus and background  [X] screenshots
// [X] four-finger gesture and shake
// [ ] rotation animation (instant)  [ ] text field  [ ] sound output

#include "platform/egl/EglHeadlessView.h"
#include "platform/headless/HeadlessScript.h"

#include <functional>
#include <string>

namespace Nuzo {

struct HeadlessOptions {
    std::string shotsDir = ".";       // where "shot" writes its files
    std::string documentsDir;         // ends in "/"
    std::string resourceDir;          // ends in "/"
    int startupOrientation = 1;
    int deviceType = 0;               // 0 phone, 1 media player, 2 tablet
    int physicalWidth = 320;
    int physicalHeight = 480;
    EglColorFormat colorFormat = EglColorFormat::Rgb565;
    // The least a run lasts when the script has no "end": it runs on to its
    // last line.
    int defaultEndStep = 300;
    std::string launchUrl;            // handed to the application once it is active
    // Update steps over which the game sees its loading thread's work come
    // in (NuzoAppBase::SetLoadingPaceSteps): the first second of the virtual
    // clock. With 1 a script's steps count from a loaded game.
    int loadingSteps = 100;
    // Asked before every frame: true ends the run there, as the script's
    // end does (the shots still due are not taken). Null: never.
    std::function<bool()> closeRequested;
};

class HeadlessShell {
public:
    using AppEntry = std::function<void()>;
    using AppPrelaunchEntry = std::function<void(const std::string& resourceDir)>;

    HeadlessShell(HeadlessOptions options, HeadlessScript script);

    // Called with the resource folder first thing in Run, before the GL
    // surface is made, so the application's start-up work overlaps the
    // platform's set-up.
    void SetPrelaunch(AppPrelaunchEntry prelaunch) { mPrelaunch = std::move(prelaunch); }

    // Called after every frame is presented with the update steps run so
    // far, so a benchmark can measure the run as it goes.
    using FrameObserver = std::function<void(int steps)>;
    void SetFrameObserver(FrameObserver observer) { mFrameObserver = std::move(observer); }

    // Installs the headless platform, calls launch (which constructs the one
    // application object and runs Init and Start), runs the script (or until
    // a close is requested), then calls exit (Shutdown and destruction).
    // Returns false with error set when the surface cannot be made, a
    // screenshot cannot be written or the start fails (out of memory, or a
    // thread or GL context not made: the run then ends at once).
    [[nodiscard]] bool Run(const AppEntry& launch, const AppEntry& exit, std::string& error);

    int FramesRun() const { return mFrames; }
    // The update steps run; a frame runs several, so the last one may pass
    // EndStep.
    int StepsRun() const { return mSteps; }
    // The step the run goes to: the script's end, else its last line or the
    // default, whichever is later.
    int EndStep() const;
    // False when the application's loading thread was still working (or its
    // end not yet handled) when the script ended.
    bool LoadingFinished() const { return mLoadingFinished; }

private:
    void Dispatch(const HeadlessEvent& event);
    void Touch(const HeadlessEvent& event, int phase);
    void Rotate(int orientation);
    void FourFingerTouch(double timestamp);

    HeadlessOptions mOptions;
    HeadlessScript mScript;
    AppPrelaunchEntry mPrelaunch;
    FrameObserver mFrameObserver;
    int mFrames = 0;
    int mSteps = 0;
    bool mLoadingFinished = true;
    float mLastTouchX = 0.0f;
    float mLastTouchY = 0.0f;
};

} // namespace Nuzo
