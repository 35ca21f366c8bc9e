/*
 * Stands between the shell window and the application's bridge functions, turning system events
 * into bridge calls and keeping the state of animation and rotation around them.
 * ApplicationDidFinishLaunching has to run first, since it sets the view and interpolator that
 * drawing and rotation use. From then on FireFrameDriver asks the frame driver whether a frame is
 * due, and RenderGLScene updates and draws it. While mIsRotating is set, RotationStep takes the
 * place of the application's update and new, moved and ended touches are dropped.
 */
#include "platform/sdl/AppController.h"

#include <sstream>

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/shell/EditManagerBridge.h"
#include "NuzoAppFramework/shell/PhotoPickerBridge.h"
#include "Win32Fakery/Win32Clock.h"
#include "platform/sdl/RotationTable.h"

namespace Nuzo {

namespace {
// Set at launch rather than on construction, so SharedAppController gives null until then. Not
// owned.
AppController* gAppController = nullptr;

// Keyboard heights of the simulated device, portrait and landscape.
constexpr float kKeyboardHeightPortrait = 216.0f;
constexpr float kKeyboardHeightLandscape = 162.0f;

// Splits at the dots: "3.1.2" gives 3, 1, 2. A part that does not begin with a number counts as 0.
std::vector<long> VersionNumbers(const std::string& version) {
    std::vector<long> numbers;
    std::stringstream in(version);
    std::string part;
    while (std::getline(in, part, '.')) numbers.push_back(std::strtol(part.c_str(), nullptr, 10));
    return numbers;
}

std::wstring ToWide(const std::u32string& text) { return std::wstring(text.begin(), text.end()); }
} // namespace

// The position in this table is the device type handed to the bridge, so the order must match the
// device type values.
const char* const kDeviceModelNames[3] = {"iPhone", "iPod Touch", "iPad"};

// Compares number by number, not as text, so "3.10" is newer than "3.9". Missing parts count as 0,
// which makes "3" equal to "3.0".
int CompareVersionStrings(const std::string& a, const std::string& b) {
    std::vector<long> left = VersionNumbers(a), right = VersionNumbers(b);
    size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        long l = i < left.size() ? left[i] : 0, r = i < right.size() ? right[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

// The name must match exactly, including case; everything else stays DEVICE_OTHER.
int DeviceTypeForModel(const std::string& model) {
    int type = DEVICE_OTHER;
    for (int i = 0; i < 3; ++i)
        if (model == kDeviceModelNames[i]) type = i;
    return type;
}

// The view controller's callback and the text field both hold on to this object, so it must stay
// at its address while they live.
AppController::AppController(ShellWindow& window, AppControllerOptions options)
    : mOptions(std::move(options)), mWindow(window),
      mViewController([this](int from, int to) { RotateOrientation(from, to); }), mTextField(*this) {}

AppController::~AppController() {
    // A later controller may have taken the place already; only this one's own entry is cleared.
    if (gAppController == this) gAppController = nullptr;
    if (EditManager::GetManager()) EditManager::GetManager()->SetHost(nullptr);
}

AppController* AppController::SharedAppController() { return gAppController; }

// Milliseconds, from the clock in the options when one is given. Animation and rotation both take
// their time from here.
std::uint32_t AppController::Now() const {
    return mOptions.tickCount ? mOptions.tickCount() : Win32Emulation::GetTickCount();
}

void AppController::ApplicationDidFinishLaunching() {
    gAppController = this;
    mIsRotating = false;
    mIsAnimating = false;
    mFrameDriver.Stop();
    // A system version of "3.1" or later selects the display link in StartAnimating, an older one
    // the timer.
    mDisplayLinkSupported = CompareVersionStrings(mOptions.systemVersion, "3.1") >= 0;
    mView = &mWindow.View();
    mRotationInterpolator = std::make_unique<KeyInterpolator<float>>();
    mTextField.SetFrame(0.0f, 0.0f, 0.0f, 0.0f);
    mTextField.SetFont("Arial", 24.0f);
    mTextField.SetClearButtonMode(1);
    mTextField.SetKeyboardType(KEYBOARD_NAME_PHONE_PAD);
    mTextField.SetAutocorrectionType(1);
    // The host and the bridge are set up before appMain, so the application's start can already
    // use them.
    EditManager::GetManager()->SetHost(this);
    NuzoAppBridge_Init();
    if (mOptions.appMain) mOptions.appMain();
    // A start that failed shows nothing: the shell ends the run.
    if (gNuzoAppBase != nullptr && gNuzoAppBase->StartFailed()) return;
    NuzoAppBridge_SetDeviceType(DEVICE_OTHER);
    int type = DeviceTypeForModel(mOptions.deviceModel);
    if (type != DEVICE_OTHER) NuzoAppBridge_SetDeviceType(type);
    if (gNuzoAppBase) mViewController.SetInterfaceOrientation(gNuzoAppBase->mOrientation);
    mWindow.MakeKeyAndVisible();
    // No frame driver runs until ApplicationDidBecomeActive, so the first frame is drawn directly.
    RenderGLScene();
}

void AppController::ApplicationDidBecomeActive() {
    NuzoAppBridge_AppBecameActive();
    StartAnimating();
    // A rotation begun while animation was stopped would otherwise stop it again at its end,
    // although the application is now active.
    mStopAnimatingAfterRotation = false;
}

void AppController::ApplicationWillResignActive() {
    NuzoAppBridge_AppResignedActive();
    // Draws one last frame after the application has heard that it is inactive, since none follows
    // from the driver once it stops.
    RenderGLScene();
    StopAnimating();
}

void AppController::ApplicationDidEnterBackground() { NuzoAppBridge_AppDidEnterBackground(); }
void AppController::ApplicationWillEnterForeground() { NuzoAppBridge_AppWillEnterForeground(); }
void AppController::ApplicationDidReceiveMemoryWarning() { NuzoAppBridge_MemoryWarning(); }

void AppController::ApplicationWillTerminate() {
    StopAnimating();
    if (mOptions.appExit) mOptions.appExit();
    NuzoAppBridge_Terminated();
    // RotateOrientation tests this pointer, so no rotation can begin after termination.
    mRotationInterpolator.reset();
}

void AppController::HandleOpenURL(const std::string& url) { NuzoAppBridge_HandleOpenURLRequest(url.c_str()); }

void AppController::TouchesBegan(std::vector<_Touch>& touches) {
    // RotateOrientation has already cancelled the touches in progress, so their remaining events
    // are dropped until the turn is over.
    if (mIsRotating) return;
    for (_Touch& touch : touches) NuzoAppBridge_TouchBegan(&touch);
}

void AppController::TouchesMoved(std::vector<_Touch>& touches) {
    if (mIsRotating) return;
    for (_Touch& touch : touches) NuzoAppBridge_TouchMoved(&touch);
}

void AppController::TouchesEnded(std::vector<_Touch>& touches, double eventTimestamp) {
    if (mIsRotating) return;
    for (_Touch& touch : touches) {
        // Each touch takes the time of the event that ended it, replacing its own.
        touch.mTimestamp = eventTimestamp;
        NuzoAppBridge_TouchEnded(&touch);
    }
}

void AppController::TouchesCancelled() { NuzoAppBridge_TouchesCancelled(); }

void AppController::MotionBegan(int subtype, double timestamp) {
    if (subtype == kMotionShake) NuzoAppBridge_ShakeBegan(timestamp);
}

void AppController::MotionEnded(int subtype, double timestamp) {
    if (subtype == kMotionShake) NuzoAppBridge_ShakeEnded(timestamp);
}

void AppController::MotionCancelled(int subtype, double timestamp) {
    if (subtype == kMotionShake) NuzoAppBridge_ShakeCancelled(timestamp);
}

void AppController::StartAnimating() {
    if (mIsAnimating) return;
    // The driver works in seconds, here and in FireFrameDriver, hence the division of the
    // millisecond tick.
    mFrameDriver.Start(mDisplayLinkSupported ? FrameDriverKind::DisplayLink : FrameDriverKind::Timer,
                       mOptions.refreshRate, Now() / 1000.0);
    mIsAnimating = true;
}

void AppController::StopAnimating() {
    if (!mIsAnimating) return;
    mFrameDriver.Stop();
    mIsAnimating = false;
}

void AppController::FireFrameDriver() {
    if (mFrameDriver.Fire(Now() / 1000.0)) RenderGLScene();
}

void AppController::RenderGLScene() {
    if (mIsRotating)
        RotationStep();
    else
        NuzoAppBridge_Update();
    {
        // Held through drawing and swapping, and released by the closing brace before the frame is
        // shown.
        BridgeGraphicsLock lock;
        mView->SetCurrentContext();
        NuzoAppBridge_Draw();
        // Made current again so that the swap works on this view's context whatever drawing left
        // current.
        mView->SetCurrentContext();
        mView->SwapBuffers();
    }
    mView->ShowPresentedFrame();
}

// Sets up a turn that RotationStep then carries out frame by frame. The interpolator's keys are in
// milliseconds since mStartRotTick, from the start angle at 0 to the end angle at
// kRotationMilliseconds. Equal orientations, or a call before launch, do nothing.
void AppController::RotateOrientation(int from, int to) {
    if (from == to || !mRotationInterpolator) return;
    mNewOrientation = to;
    RotationAngles angles = RotationFor(from, to);
    mRotationInterpolator->SetKey(0, angles.start, true, true);
    mRotationInterpolator->SetKey(kRotationMilliseconds, angles.end, true, true);
    mStartRotTick = Now();
    mIsRotating = true;
    NuzoAppBridge_TouchesCancelled();
    mRotatedHalfWay = false;
    if (mIsAnimating) {
        mStopAnimatingAfterRotation = false;
    } else {
        // With animation stopped no frame would advance the turn, so it is started for the
        // rotation alone and stopped by RotationStep at the end.
        mStopAnimatingAfterRotation = true;
        StartAnimating();
    }
}

void AppController::RotationStep() {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    std::uint32_t elapsed = Now() - mStartRotTick;
    float angle = (*mRotationInterpolator)(static_cast<float>(elapsed));
    int lastTick = mRotationInterpolator->LastTick();
    // The application learns its new orientation once, midway: with a last tick of 400, on the
    // first frame at 200 or later. After a long gap between frames this and the end below can fall
    // in the same step.
    if (!mRotatedHalfWay && elapsed >= static_cast<std::uint32_t>(lastTick / 2)) {
        NuzoAppBridge_InterfaceOrientationChanged(static_cast<UI_ORIENTATION>(mNewOrientation));
        mRotatedHalfWay = true;
    }
    NuzoAppBridge_GraphicsSetWorldRotation(angle);
    // Strictly greater, so a frame exactly on the last tick still belongs to the turn, and the
    // application's own update resumes with the frame after the one that ends it.
    if (elapsed > static_cast<std::uint32_t>(lastTick)) {
        mIsRotating = false;
        if (mStopAnimatingAfterRotation) StopAnimating();
    }
}

// Pauses the application as if it had resigned active, and remembers the orientation so that
// HideImagePicker can tell whether the device was turned meanwhile.
void AppController::ShowImagePicker() {
    mOldOrientation = mViewController.InterfaceOrientation();
    ApplicationWillResignActive();
}

void AppController::HideImagePicker() {
    // The application hears of a changed orientation before it becomes active again, without a
    // turning animation.
    if (mViewController.InterfaceOrientation() != mOldOrientation)
        NuzoAppBridge_InterfaceOrientationChanged(static_cast<UI_ORIENTATION>(mViewController.InterfaceOrientation()));
    ApplicationDidBecomeActive();
}

void AppController::ImagePickerDidFinish(const PickedPhoto& photo) {
    // The picker is closed first, so the application is active again when the photo reaches it;
    // cancelling keeps the same order.
    HideImagePicker();
    NuzoAppBridge_DidFinishPickingImage(&photo, nullptr);
}

void AppController::ImagePickerDidCancel() {
    HideImagePicker();
    NuzoAppBridge_ImagePickerControllerDidCancel();
}

void AppController::NewMoviePlayer(const std::string& url) { mMovieUrl = url; }

// The bridge takes success where this takes failure, so the flag is inverted. On success the
// frames stop until MoviePlaybackDidFinish starts them again; on failure the URL is dropped and
// animation goes on.
void AppController::MoviePreloadDidFinish(bool hasError) {
    if (!HasMoviePlayer()) return;
    if (hasError) {
        mMovieUrl.clear();
        NuzoAppBridge_MoviePreloadDidFinish(false);
    } else {
        StopAnimating();
        NuzoAppBridge_MoviePreloadDidFinish(true);
    }
}

void AppController::MoviePlaybackDidFinish() {
    NuzoAppBridge_MoviePlaybackDidFinish();
    mMovieUrl.clear();
    StartAnimating();
}

void AppController::MovieScalingModeDidChange() { NuzoAppBridge_MovieScalingModeDidChange(); }

void AppController::DeviceOrientationChanged(int deviceOrientation) {
    // Values outside the known range are passed on as 0.
    bool known = deviceOrientation >= UI_ORIENTATION_PORTRAIT && deviceOrientation <= UI_ORIENTATION_FACE_DOWN;
    NuzoAppBridge_DeviceOrientationChanged(static_cast<UI_ORIENTATION>(known ? deviceOrientation : 0));
}

void AppController::AccelerometerDidAccelerate(double timestamp, double x, double y, double z) {
    // The bridge wants the timestamp last, not first.
    NuzoAppBridge_AccelerometerDidAccelerate(x, y, z, timestamp);
}

void AppController::ShowTextField() {
    // Relies on the landscape values lying at or above UI_ORIENTATION_LANDSCAPE_LEFT in the enum.
    bool landscape = mViewController.InterfaceOrientation() >= UI_ORIENTATION_LANDSCAPE_LEFT;
    float width = landscape ? 480.0f : 320.0f;
    float height = landscape ? kKeyboardHeightLandscape : kKeyboardHeightPortrait;
    float screenHeight = landscape ? 320.0f : 480.0f;
    // The keyboard sits at the bottom edge: its top is at 480 - 216 = 264 in portrait and 320 -
    // 162 = 158 in landscape. The bounds are set before the field becomes first responder.
    mTextField.SetKeyboardBounds(0.0f, screenHeight - height, width, height);
    mTextField.AddToView();
    mTextField.BecomeFirstResponder();
}

void AppController::HideTextField() {
    mTextField.ResignFirstResponder();
    mTextField.RemoveFromSuperview();
}

bool AppController::TextFieldShouldChangeCharacters(int location, int length, const std::u32string& replacement) {
    std::wstring wide = ToWide(replacement);
    // The application decides whether the edit goes ahead. The wide text lives only for this call.
    return NuzoAppBridge_ShouldChangeCharacters(location, length, wide.c_str());
}

bool AppController::TextFieldShouldReturn() {
    HideTextField();
    return true;
}

void AppController::TextFieldDidEndEditing() { NuzoAppBridge_EditingEnded(); }
bool AppController::TextFieldShouldClear() { return NuzoAppBridge_EditShouldClear(); }

// This and the three keyboard calls below are dropped while there is no application object.
void AppController::KeyboardWillShow(const float* bounds) {
    if (gNuzoAppBase) NuzoAppBridge_KeyboardWillShow(bounds);
}
void AppController::KeyboardDidShow(const float* bounds) {
    if (gNuzoAppBase) NuzoAppBridge_KeyboardDidShow(bounds);
}
void AppController::KeyboardWillHide(const float* bounds) {
    if (gNuzoAppBase) NuzoAppBridge_KeyboardWillHide(bounds);
}
void AppController::KeyboardDidHide(const float* bounds) {
    if (gNuzoAppBase) NuzoAppBridge_KeyboardDidHide(bounds);
}

} // namespace Nuzo
