/*
 * Gives the platform shell plain C functions and passes their calls on, keeping no state of its
 * own. Most go straight to gNuzoAppBase, which NuzoAppBase's constructor sets and its destructor
 * clears, so they need a living application object. The lock and world rotation calls go to the
 * graphics layer instead.
 */
#include "NuzoAppFramework/app/Bridge.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/shell/TextEntryState.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"

using namespace Nuzo;

namespace {
// Takes the four values in the order given, so frame must point to at least four floats. The casts
// cut fractions off toward zero: 319.5 becomes 319 and -0.5 becomes 0.
TRect<int> KeyboardFrame(const float* frame) {
    return TRect<int>(static_cast<int>(frame[0]), static_cast<int>(frame[1]), static_cast<int>(frame[2]),
                      static_cast<int>(frame[3]));
}
} // namespace

extern "C" {

void NuzoAppBridge_Init() {}
void NuzoAppBridge_SetDeviceType(int deviceType) { gNuzoAppBase->mDeviceType = deviceType; }

// UpdateApp runs as many 0.01 second steps as the clock has earned, possibly none: 0.035 seconds
// since the last call with no remainder give three steps and leave 0.005 for the next.
void NuzoAppBridge_Update() {
    gNuzoAppBase->UpdateApp();
    SwitchToMainContext();
}

// Takes no lock itself; the caller holds it around this and the present, for instance with a
// BridgeGraphicsLock.
void NuzoAppBridge_Draw() {
    BeginFrame();
    gNuzoAppBase->DrawDirtyStuff();
    EndFrame();
}

void NuzoAppBridge_GraphicsLock() { GraphicsCritSect.Lock(); }
void NuzoAppBridge_GraphicsUnlock() { GraphicsCritSect.Unlock(); }
void NuzoAppBridge_GraphicsSetWorldRotation(float degrees) { SetWorldRotation(degrees); }

void NuzoAppBridge_TouchBegan(_Touch* touch) { gNuzoAppBase->TouchBegan(touch); }
void NuzoAppBridge_TouchMoved(_Touch* touch) { gNuzoAppBase->TouchMoved(touch); }
void NuzoAppBridge_TouchEnded(_Touch* touch) { gNuzoAppBase->TouchEnded(touch); }
void NuzoAppBridge_TouchesCancelled() { gNuzoAppBase->TouchesCanceled(); }

void NuzoAppBridge_ShakeBegan(double timestamp) { gNuzoAppBase->ShakeBegan(timestamp); }
void NuzoAppBridge_ShakeEnded(double timestamp) { gNuzoAppBase->ShakeEnded(timestamp); }
void NuzoAppBridge_ShakeCancelled(double timestamp) { gNuzoAppBase->ShakeCancelled(timestamp); }
void NuzoAppBridge_AccelerometerDidAccelerate(double x, double y, double z, double timestamp) {
    gNuzoAppBase->AccelerometerDidAccelerate(x, y, z, timestamp);
}

void NuzoAppBridge_AppBecameActive() { gNuzoAppBase->GotFocus(); }
void NuzoAppBridge_AppResignedActive() { gNuzoAppBase->LostFocus(); }
void NuzoAppBridge_AppDidEnterBackground() { gNuzoAppBase->AppEnteredBackground(); }
void NuzoAppBridge_AppWillEnterForeground() {}
void NuzoAppBridge_MemoryWarning() {}
void NuzoAppBridge_Terminated() {}

void NuzoAppBridge_InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    gNuzoAppBase->InterfaceOrientationChanged(orientation);
}
void NuzoAppBridge_DeviceOrientationChanged(UI_ORIENTATION orientation) {
    gNuzoAppBase->DeviceOrientationChanged(orientation);
}
bool NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION orientation) {
    // The null test comes first, so the shell may ask before the application exists; the answer is
    // then no, as it is during native text entry.
    if (gNuzoAppBase == nullptr || IsNativeTextEntryActive()) return false;
    return gNuzoAppBase->ShouldAutorotateToInterfaceOrientation(orientation);
}

void NuzoAppBridge_KeyboardWillShow(const float* frame) {
    TRect<int> rect = KeyboardFrame(frame);
    gNuzoAppBase->KeyboardWillShow(rect);
}
void NuzoAppBridge_KeyboardDidShow(const float* frame) {
    TRect<int> rect = KeyboardFrame(frame);
    gNuzoAppBase->KeyboardDidShow(rect);
}
void NuzoAppBridge_KeyboardWillHide(const float* frame) {
    TRect<int> rect = KeyboardFrame(frame);
    gNuzoAppBase->KeyboardWillHide(rect);
}
void NuzoAppBridge_KeyboardDidHide(const float* frame) {
    TRect<int> rect = KeyboardFrame(frame);
    gNuzoAppBase->KeyboardDidHide(rect);
}

// HandLaunchUrl has screened a launch URL before it gets here; no test is made at this point.
void NuzoAppBridge_HandleOpenURLRequest(const char* url) { gNuzoAppBase->HandleOpenURLRequest(url); }
void NuzoAppBridge_MoviePreloadDidFinish(bool finished) {
    gNuzoAppBase->MoviePlayerContentPreloadDidFinish(finished);
}
void NuzoAppBridge_MoviePlaybackDidFinish() { gNuzoAppBase->MoviePlayerPlaybackDidFinish(); }
void NuzoAppBridge_MovieScalingModeDidChange() { gNuzoAppBase->MoviePlayerScalingModeDidChange(); }

} // extern "C"
