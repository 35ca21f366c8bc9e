#pragma once
// The entry points through which the platform shell reaches the portable
// framework. Each forwards one platform event to the one application object
// (gNuzoAppBase). All run on the main thread.
//
// Frame order of a shell: NuzoAppBridge_Update (skipped while a rotation
// animates), then NuzoAppBridge_GraphicsLock, NuzoAppBridge_Draw, present,
// NuzoAppBridge_GraphicsUnlock.

#include "NuzoAppFramework/widgets/Touch.h"

extern "C" {

void NuzoAppBridge_Init();
void NuzoAppBridge_SetDeviceType(int deviceType);
void NuzoAppBridge_Update();
void NuzoAppBridge_Draw();
void NuzoAppBridge_GraphicsLock();
void NuzoAppBridge_GraphicsUnlock();
void NuzoAppBridge_GraphicsSetWorldRotation(float degrees);
void NuzoAppBridge_TouchBegan(Nuzo::_Touch* touch);
void NuzoAppBridge_TouchMoved(Nuzo::_Touch* touch);
void NuzoAppBridge_TouchEnded(Nuzo::_Touch* touch);
void NuzoAppBridge_TouchesCancelled();
void NuzoAppBridge_ShakeBegan(double timestamp);
void NuzoAppBridge_ShakeEnded(double timestamp);
void NuzoAppBridge_ShakeCancelled(double timestamp);
void NuzoAppBridge_AccelerometerDidAccelerate(double x, double y, double z, double timestamp);
void NuzoAppBridge_AppBecameActive();
void NuzoAppBridge_AppResignedActive();
void NuzoAppBridge_AppDidEnterBackground();
void NuzoAppBridge_AppWillEnterForeground();
void NuzoAppBridge_MemoryWarning();
void NuzoAppBridge_Terminated();
void NuzoAppBridge_InterfaceOrientationChanged(Nuzo::UI_ORIENTATION orientation);
void NuzoAppBridge_DeviceOrientationChanged(Nuzo::UI_ORIENTATION orientation);
bool NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(Nuzo::UI_ORIENTATION orientation);
void NuzoAppBridge_KeyboardWillShow(const float* frame);
void NuzoAppBridge_KeyboardDidShow(const float* frame);
void NuzoAppBridge_KeyboardWillHide(const float* frame);
void NuzoAppBridge_KeyboardDidHide(const float* frame);
void NuzoAppBridge_HandleOpenURLRequest(const char* url);
void NuzoAppBridge_MoviePreloadDidFinish(bool finished);
void NuzoAppBridge_MoviePlaybackDidFinish();
void NuzoAppBridge_MovieScalingModeDidChange();

} // extern "C"

namespace Nuzo {

// Holds the graphics lock for a scope (a frame's draw and present), and lets
// go of it also when the drawing throws.
class BridgeGraphicsLock {
public:
    BridgeGraphicsLock() { NuzoAppBridge_GraphicsLock(); }
    ~BridgeGraphicsLock() { NuzoAppBridge_GraphicsUnlock(); }
    BridgeGraphicsLock(const BridgeGraphicsLock&) = delete;
    BridgeGraphicsLock& operator=(const BridgeGraphicsLock&) = delete;
};

} // namespace Nuzo
