#pragma once
// Targets and frames of the renderer: which target is bound, the screen's
// projection and world rotation, and the frame start and end. The frame
// driver, the bridge entry points and the application base call these.

#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

// Unique id of the render-target image bound last; 0 = the screen.
extern int LastDrawTarget;
// Size of the current target in drawing units.
extern int CurrentRenderTargetLogicalWidth;
extern int CurrentRenderTargetLogicalHeight;
// Rotation of the screen picture about its centre, in degrees.
extern float WorldRotation;
// WorldRotation changed; applied at the next frame start.
extern bool NeedToSetWorldRotation;

// Full set-up under the graphics lock: the screen as target and the fixed GL
// state. Run at start-up and after each interface-orientation change.
void InitGraphics();

// Makes the screen the target: viewport, projection with y growing
// downwards, world rotation. The caller holds the graphics lock.
void SetupMainRenderTarget();

void SetWorldRotation(float degrees);

// Frame start: pending world rotation, clear to transparent black, and the
// next textured draw rebinds its texture. The caller holds the lock.
void BeginFrame();

// Frame end: everything queued reaches GL. The caller holds the lock.
void EndFrame();

// After an update pass: binds the screen again when a render target is bound.
// Takes the graphics lock, since the loading and worker threads may be
// creating textures meanwhile.
void SwitchToMainContext();

// True when clip is exactly the whole current target.
bool IsFullScreenClip(TRect<int> const* clip);

// Forgets the queued vertices and the cached GL state, which return to what a
// newly made GL context has; for a shell that replaces its main context.
// InitGraphics must follow. The caller holds the lock.
void ResetRenderer();

// Binds the screen's framebuffer and its projection, flushing what was queued
// for the previous target. The caller holds the lock.
void BindScreenTarget();

} // namespace Nuzo
