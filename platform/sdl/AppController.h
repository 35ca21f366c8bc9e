#pragma once
// The application delegate of the window shell. Every life-cycle, touch,
// motion, keyboard, text-field, rotation and URL event of the window reaches
// the application through this one object, which forwards it to the bridge
// entry points. It owns the frame driver (30 frames a second; each frame an
// update, then the locked draw and present) and animates interface rotations
// itself: 300 ms, eased, by turning the rendered scene.
//
// All of it runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/shell/NativeTextField.h"
#include "NuzoAppFramework/shell/PhotoPickerManager.h"
#include "NuzoAppFramework/widgets/Touch.h"
#include "platform/sdl/FrameDriver.h"
#include "platform/sdl/GameViewController.h"
#include "platform/sdl/ShellView.h"
#include "platform/sdl/SdlTextField.h"
#include "platform/sdl/TextFieldDelegate.h"
#include "source/toolkit/KeyInterpolator.h"

namespace Nuzo {

// Device types the application is told (NuzoAppBridge_SetDeviceType).
enum DeviceType { DEVICE_PHONE = 0, DEVICE_MEDIA_PLAYER = 1, DEVICE_TABLET = 2, DEVICE_OTHER = 3 };

// The model strings of the simulated devices, by device type.
extern const char* const kDeviceModelNames[3];

// Compares dot-separated version strings number by number ("3.1.3" and
// "3.10" are later than "3.1"): negative, 0 or positive.
int CompareVersionStrings(const std::string& a, const std::string& b);
// The device type a model string names: exact, case-sensitive; else other.
int DeviceTypeForModel(const std::string& model);

struct AppControllerOptions {
    std::string systemVersion = "3.1";
    std::string deviceModel = "iPhone";
    double refreshRate = 60.0;               // of the display, for the display link
    std::function<void()> appMain;           // the game's entry
    std::function<void()> appExit;
    std::function<std::uint32_t()> tickCount; // milliseconds; null: GetTickCount
};

class AppController : public TextFieldHost, private TextFieldDelegate {
public:
    static constexpr int kRotationMilliseconds = 300;

    AppController(ShellWindow& window, AppControllerOptions options);
    ~AppController() override;
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    static AppController* SharedAppController();

    ShellView& EaglView() { return *mView; }
    GameViewController& ViewController() { return mViewController; }
    SdlTextField& TextField() { return mTextField; }

    // Life cycle.
    void ApplicationDidFinishLaunching();
    void ApplicationDidBecomeActive();
    void ApplicationWillResignActive();
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();
    void ApplicationDidReceiveMemoryWarning();
    void ApplicationWillTerminate();
    // A URL the platform asks the application to open.
    void HandleOpenURL(const std::string& url);

    // Touches in view points; dropped while a rotation animates. An ending
    // touch carries the event's timestamp.
    void TouchesBegan(std::vector<_Touch>& touches);
    void TouchesMoved(std::vector<_Touch>& touches);
    void TouchesEnded(std::vector<_Touch>& touches, double eventTimestamp);
    void TouchesCancelled();
    // Motion events; only subtype 1 (shake) is passed on.
    static constexpr int kMotionShake = 1;
    void MotionBegan(int subtype, double timestamp);
    void MotionEnded(int subtype, double timestamp);
    void MotionCancelled(int subtype, double timestamp);

    // The frame driver.
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return mIsAnimating; }
    bool DisplayLinkSupported() const { return mDisplayLinkSupported; }
    FrameDriver& Driver() { return mFrameDriver; }
    // Runs a frame when the driver says one is due.
    void FireFrameDriver();
    // One frame: update (or the rotation step), then the locked draw and
    // present.
    void RenderGLScene();

    // Starts the rotation animation between two interface orientations.
    void RotateOrientation(int from, int to);
    bool IsRotating() const { return mIsRotating; }

    // Idle features: this platform has no photo picker, movie player,
    // orientation notices or accelerometer, so nothing calls these; they
    // relay to the bridge as the delegate's callbacks would.
    void ShowImagePicker();
    void HideImagePicker();
    void ImagePickerDidFinish(const PickedPhoto& photo);
    void ImagePickerDidCancel();
    void NewMoviePlayer(const std::string& url);
    bool HasMoviePlayer() const { return !mMovieUrl.empty(); }
    void MoviePreloadDidFinish(bool hasError);
    void MoviePlaybackDidFinish();
    void MovieScalingModeDidChange();
    void DeviceOrientationChanged(int deviceOrientation);
    void AccelerometerDidAccelerate(double timestamp, double x, double y, double z);

    // TextFieldHost: the field the text-entry manager drives.
    NativeTextField& SharedTextField() override { return mTextField; }
    void ShowTextField() override;
    void HideTextField() override;

private:
    std::uint32_t Now() const;
    void RotationStep();

    bool TextFieldShouldChangeCharacters(int location, int length, const std::u32string& replacement) override;
    bool TextFieldShouldReturn() override;
    void TextFieldDidEndEditing() override;
    bool TextFieldShouldClear() override;
    void KeyboardWillShow(const float* bounds) override;
    void KeyboardDidShow(const float* bounds) override;
    void KeyboardWillHide(const float* bounds) override;
    void KeyboardDidHide(const float* bounds) override;

    AppControllerOptions mOptions;
    ShellWindow& mWindow;
    ShellView* mView = nullptr;
    GameViewController mViewController;
    FrameDriver mFrameDriver;
    bool mIsAnimating = false;
    bool mDisplayLinkSupported = false;
    SdlTextField mTextField;
    bool mIsRotating = false;
    bool mRotatedHalfWay = false;
    std::unique_ptr<KeyInterpolator<float>> mRotationInterpolator;
    int mNewOrientation = UI_ORIENTATION_PORTRAIT;
    std::uint32_t mStartRotTick = 0;
    bool mStopAnimatingAfterRotation = false;
    int mOldOrientation = UI_ORIENTATION_PORTRAIT; // saved while the photo picker shows
    std::string mMovieUrl;                         // the movie player's content; empty: none
};

} // namespace Nuzo
