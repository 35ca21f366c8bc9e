/*
 * Directs drawing to the screen and maps logical positions onto the physical display.
 * LastDrawTarget tells whether the screen's framebuffer has to be bound again before its viewport
 * and matrices are set. A changed rotation waits for the next frame start or target set-up.
 * InitGraphics and SwitchToMainContext take the graphics lock themselves.
 */
#include "NuzoAppFramework/graphics/FrameSetup.h"

#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

int LastDrawTarget = 0;
int CurrentRenderTargetLogicalWidth = 0;
int CurrentRenderTargetLogicalHeight = 0;
float WorldRotation = 0.0f;
bool NeedToSetWorldRotation = false;

namespace {

// The screen's model-view: the logical picture centred on the physical display,
// turned about its centre, decoding the 1/16-unit fixed-point positions.
void ApplyWorldRotation() {
    const DisplaySizes sizes = GetDisplaySizes();
    GlCalls& gl = Gl();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    // GL applies these calls to a position in reverse order: divide by 16, move the logical centre
    // to the origin, turn, then move to the display's centre. With a 320 x 480 picture on a 640 x
    // 960 display, (160, 240) lands on (320, 480), unscaled.
    gl.Translatef(static_cast<float>(sizes.physicalWidth / 2), static_cast<float>(sizes.physicalHeight / 2), 0.0f);
    gl.Rotatef(WorldRotation, 0.0f, 0.0f, 1.0f);
    gl.Translatef(static_cast<float>(-(sizes.logicalWidth / 2)), static_cast<float>(-(sizes.logicalHeight / 2)),
                  0.0f);
    gl.Scalef(1.0f / 16.0f, 1.0f / 16.0f, 1.0f);
}

} // namespace

void BindScreenTarget() {
    // Queued vertices belong to the previous target, so they must be drawn before the framebuffer
    // changes.
    LandQueuedDrawing();
    NoTextureBound = true;
    Gl().BindFramebufferOES(GL_FRAMEBUFFER_OES, GetMainFrameBuffer());
    SetupMainRenderTarget();
    LastDrawTarget = 0;
}

void InitGraphics() {
    CritSectLock lock(GraphicsCritSect);
    if (LastDrawTarget != 0)
        BindScreenTarget();
    SetupMainRenderTarget();
    InitializeContext();
}

void SetupMainRenderTarget() {
    const DisplaySizes sizes = GetDisplaySizes();
    CurrentRenderTargetLogicalWidth = sizes.logicalWidth;
    CurrentRenderTargetLogicalHeight = sizes.logicalHeight;
    GlCalls& gl = Gl();
    gl.Viewport(0, 0, sizes.physicalWidth, sizes.physicalHeight);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // Passing the height as bottom and 0 as top makes y grow downwards, in physical pixels.
    gl.Orthof(0.0f, static_cast<float>(sizes.physicalWidth), static_cast<float>(sizes.physicalHeight), 0.0f, 1.0f,
              -1.0f);
    ApplyWorldRotation();
}

void ResetRenderer() {
    // Queued vertices are dropped, not drawn, and no GL call is made here; only the program's
    // record changes.
    VertexCount = 0;
    ColorsCount = 0;
    GlobalColor = 0xFFFFFFFF;
    CurrentPrimitive = -1;
    glGLGlobalColor = 0xFFFFFFFF;
    NoTextureBound = true;
    CurrentTexture = 0;
    CurrentDrawingMode = DRAW_MODE_NORMAL;
    gGLTextureEnabled = false;
    gGLColorArrayEnabled = false;
    LastDrawTarget = 0;
}

void SetWorldRotation(float degrees) {
    WorldRotation = degrees;
    // Only noted here, so this call needs no GL work and a frame in progress is not turned by it.
    NeedToSetWorldRotation = true;
}

void BeginFrame() {
    if (NeedToSetWorldRotation) {
        ApplyWorldRotation();
        NeedToSetWorldRotation = false;
    }
    Gl().ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    NoTextureBound = true;
}

void EndFrame() { FlushGraphics(); }

void SwitchToMainContext() {
    CritSectLock lock(GraphicsCritSect);
    if (LastDrawTarget != 0)
        BindScreenTarget();
}

bool IsFullScreenClip(TRect<int> const* clip) {
    // A null clip gives false, and the comparison uses the current target's size, so the answer
    // can change with the target.
    return clip != nullptr && clip->mX == 0 && clip->mY == 0 && clip->mWidth == CurrentRenderTargetLogicalWidth &&
           clip->mHeight == CurrentRenderTargetLogicalHeight;
}

} // namespace Nuzo
