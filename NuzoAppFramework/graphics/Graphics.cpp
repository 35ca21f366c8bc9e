// Construction, state, clipping, targets and the transform stack of the
// drawing context. Image drawing is in GraphicsImages.cpp, shapes in
// GraphicsShapes.cpp, text in GraphicsText.cpp.
#include "NuzoAppFramework/graphics/Graphics.h"

#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

Graphics::Graphics(MemoryImage* dest) {
    mDestImage = dest;
    mClipRect = TRect<int>(0, 0, TargetWidth(), TargetHeight());
}

Graphics::Graphics(Graphics const& other) : GraphicsState(other) {}

Graphics::~Graphics() {
    if (mDestImage != nullptr) {
        // Another thread may be creating textures; the batch is shared.
        CritSectLock lock(GraphicsCritSect);
        FlushGraphics();
    }
}

Graphics* Graphics::Create() { return new Graphics(*this); }

int Graphics::TargetWidth() const {
    return mDestImage != nullptr ? mDestImage->mWidth : GetDisplaySizes().logicalWidth;
}

int Graphics::TargetHeight() const {
    return mDestImage != nullptr ? mDestImage->mHeight : GetDisplaySizes().logicalHeight;
}

void Graphics::SetupDestContext() {
    const int wanted = mDestImage != nullptr ? mDestImage->mUniqueId : 0;
    if (wanted == LastDrawTarget)
        return;
    if (wanted == 0) {
        BindScreenTarget();
        return;
    }
    LandQueuedDrawing();
    GlCalls& gl = Gl();
    NoTextureBound = true;
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, mDestImage->mFrameBuffer);
    const int width = mDestImage->mTextureWidth;
    const int height = mDestImage->mTextureHeight;
    CurrentRenderTargetLogicalWidth = width;
    CurrentRenderTargetLogicalHeight = height;
    gl.Viewport(0, 0, width, height);
    // y grows upwards here: the top row drawn lands in texture row 0, so the
    // image shows the picture upright when it is drawn later.
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Orthof(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), 1.0f, -1.0f);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Scalef(1.0f / 16.0f, 1.0f / 16.0f, 1.0f);
    LastDrawTarget = wanted;
}

void Graphics::PushState() { mStateStack.push_back(static_cast<GraphicsState const&>(*this)); }

void Graphics::PopState() {
    if (mStateStack.empty())
        return;
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::Translate(int dx, int dy) {
    mTransX += static_cast<float>(dx);
    mTransY += static_cast<float>(dy);
}

void Graphics::ClipRect(int x, int y, int w, int h) {
    mClipRect = mClipRect.Intersection(TRect<int>(TranslatedX(static_cast<float>(x)), TranslatedY(static_cast<float>(y)), w, h));
}

void Graphics::SetClipRect(int x, int y, int w, int h) {
    const TRect<int> target(0, 0, TargetWidth(), TargetHeight());
    mClipRect = target.Intersection(TRect<int>(TranslatedX(static_cast<float>(x)), TranslatedY(static_cast<float>(y)), w, h));
}

bool Graphics::Shows(const TRect<int>& rect) const {
    if (HasContextScale()) return true;
    const TRect<int> onTarget(TranslatedX(static_cast<float>(rect.mX)), TranslatedY(static_cast<float>(rect.mY)),
                              rect.mWidth, rect.mHeight);
    return onTarget.Intersects(mClipRect);
}

void Graphics::Clear() {
    DrawScope scope(*this);
    // Vertices queued earlier for this target must land before the clear, not
    // on top of it.
    FlushGraphics();
    Gl().ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
}

void Graphics::PushTransform(NuzoMatrix3 const& m, bool concatenate) {
    const NuzoMatrix3 pushed = concatenate && !gTransformStack.empty() ? m * gTransformStack.back() : m;
    gTransformStack.push_back(pushed);
}

void Graphics::PopTransform() {
    if (!gTransformStack.empty())
        gTransformStack.pop_back();
}

} // namespace Nuzo
