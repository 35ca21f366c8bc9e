#include "NuzoAppFramework/graphics/MemoryImage.h"

#include <algorithm>

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GlCapabilities.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/graphics/TextureFormat.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

namespace {

// Target ids are never reused, so 0 always means the screen and a stale
// LastDrawTarget never matches a new target.
int NextId = 1;

// Render targets are always power-of-two sized, at least 16.
int TargetSide(int pictureSide) { return std::max(GetClosestPowerOf2Above(pictureSide), 16); }

} // namespace

MemoryImage::MemoryImage() { mTexture = 0; }

MemoryImage::MemoryImage(PixelFormat format, int w, int h, const void* pixels) : Image(format, w, h, pixels) {}

MemoryImage::~MemoryImage() { ReleaseFrameBuffer(); }

void MemoryImage::ReleaseFrameBuffer() {
    if (mFrameBuffer == 0)
        return;
    CritSectLock lock(GraphicsCritSect);
    if (LastDrawTarget == mUniqueId)
        FlushGraphics(); // what was queued for this target lands in it, not elsewhere
    const GLuint frameBuffer = mFrameBuffer;
    Gl().DeleteFramebuffersOES(1, &frameBuffer);
    mFrameBuffer = 0;
}

void MemoryImage::Create(int w, int h, PixelFormat format) {
    CritSectLock lock(GraphicsCritSect);
    // A second Create replaces the first target instead of leaking it.
    ReleaseFrameBuffer();
    ReleaseTexture();

    mUniqueId = NextId++;
    const int requested = static_cast<int>(format);
    mPixelFormat = (requested == 0 || requested == -1) ? PIXEL_FORMAT_RGBA4444 : format;
    mWidth = mRootWidth = w;
    mHeight = mRootHeight = h;
    mTextureWidth = TargetSide(w);
    mTextureHeight = TargetSide(h);

    FlushGraphics();
    GlCalls& gl = Gl();
    gl.Flush();

    GLint savedBinding = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &savedBinding);
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    mTexture = texture;
    mOwnsTexture = true;
    gl.BindTexture(GL_TEXTURE_2D, texture);
    if (const auto layout = GlLayoutOf(mPixelFormat)) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout->format), mTextureWidth, mTextureHeight, 0,
                      layout->format, layout->type, nullptr);
    }

    GLuint frameBuffer = 0;
    gl.GenFramebuffersOES(1, &frameBuffer);
    mFrameBuffer = frameBuffer;
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, frameBuffer);
    gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
    const GLenum status = gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
        NuzoCommon::PrintDiagnostic("MemoryImage: render target %d x %d is incomplete (status 0x%04X)\n", w, h, status);

    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The picture rarely fills the power-of-two texture; with repeat wrap,
    // linear filtering would bleed the opposite edge into the border pixels.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mLinearFilter = true;

    mMaxU = static_cast<float>(w) / static_cast<float>(mTextureWidth);
    mMaxV = static_cast<float>(h) / static_cast<float>(mTextureHeight);

    Clear();
    // Creation may run on a thread whose GL context is not the one that drew
    // last; make the next drawing on any context bind its target again.
    LastDrawTarget = -1;

    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedBinding));
}

void MemoryImage::Clear() {
    Graphics g(this);
    g.Clear();
}

} // namespace Nuzo
