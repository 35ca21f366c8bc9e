/*
 * Draws without a window by rendering into a framebuffer object in a context of its own. Create
 * makes that context current, loads the GL extension functions and only then builds the surface,
 * which needs both. New bounds go through LayoutSubviews, which tears the surface down and builds
 * another when the rounded size changes. Presenting, reading back and tearing down run inside
 * WithOwnContext, so a caller with another context current gets it back afterwards.
 */
#include "platform/egl/EglHeadlessView.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/shell/GlExtensions.h"
#include "platform/egl/EglDisplay.h"

namespace Nuzo {

namespace {

void* LookUpEglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// glGetError hands back one recorded error per call, so it is called until none is left.
void ClearGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

GLint CurrentBinding(GLenum query) {
    GLint name = 0;
    glGetIntegerv(query, &name);
    return name;
}

} // namespace

EglHeadlessView::EglHeadlessView(EglDisplay& display, EglViewOptions const& options)
    : mDisplay(display), mColorFormat(options.colorFormat), mDepthFormat(options.depthFormat),
      mBoundsWidth(options.width), mBoundsHeight(options.height) {}

std::unique_ptr<EglHeadlessView> EglHeadlessView::Create(EglDisplay& display, EglViewOptions const& options,
                                                         std::string& error) {
    // Every early return below destroys this half-built view. The destructor copes: it does
    // nothing without a context, and object names still 0 are not deleted.
    std::unique_ptr<EglHeadlessView> view(new EglHeadlessView(display, options));
    view->mContext = display.CreateContext(EGL_NO_CONTEXT, error);
    if (view->mContext == EGL_NO_CONTEXT)
        return nullptr;
    if (!display.MakeCurrent(view->mContext)) {
        error = "cannot make the view's context current: " + EglDisplay::ErrorText(eglGetError());
        return nullptr;
    }
    if (!LoadGlExtensions(LookUpEglProc, error))
        return nullptr;
    if (!view->CreateSurface(error))
        return nullptr;
    return view;
}

EglHeadlessView::~EglHeadlessView() {
    if (mContext == EGL_NO_CONTEXT)
        return;
    // The GL objects go first, while the context they are deleted through still exists.
    DestroySurface();
    // EGL only marks a current context for deletion, so it is unbound first to be freed at once.
    if (EglDisplay::CurrentContext() == mContext)
        mDisplay.MakeCurrent(EGL_NO_CONTEXT);
    mDisplay.DestroyContext(mContext);
}

GLenum EglHeadlessView::ColorStorageFormat() const {
    return mColorFormat == EglColorFormat::Rgba8 ? GL_RGBA8_OES : GL_RGB565_OES;
}

bool EglHeadlessView::CreateSurface(std::string& error) {
    if (!mDisplay.MakeCurrent(mContext)) {
        error = "cannot make the view's context current: " + EglDisplay::ErrorText(eglGetError());
        return false;
    }
    const GLint oldRenderbuffer = CurrentBinding(GL_RENDERBUFFER_BINDING_OES);
    const GLint oldFramebuffer = CurrentBinding(GL_FRAMEBUFFER_BINDING_OES);
    // Errors left by earlier GL calls would otherwise be taken for a failed allocation at the
    // check below.
    ClearGlErrors();

    // Rounds to the nearest whole pixel, halves away from zero: 319.5 becomes 320 and 320.4 also
    // becomes 320.
    const GLsizei width = static_cast<GLsizei>(std::lround(mBoundsWidth));
    const GLsizei height = static_cast<GLsizei>(std::lround(mBoundsHeight));
    glGenRenderbuffersOES(1, &mRenderbuffer);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, mRenderbuffer);
    glRenderbufferStorageOES(GL_RENDERBUFFER_OES, ColorStorageFormat(), width, height);
    if (GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        glDeleteRenderbuffersOES(1, &mRenderbuffer);
        mRenderbuffer = 0;
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));
        error = "no colour storage for a " + std::to_string(width) + "x" + std::to_string(height) +
                " surface (GL error " + std::to_string(glError) + ")";
        return false;
    }

    glGenFramebuffersOES(1, &mFramebuffer);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, mFramebuffer);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, mRenderbuffer);
    // Binding the depth buffer replaces the colour one as the bound renderbuffer, but the colour
    // attachment made above stays with the framebuffer.
    if (mDepthFormat != 0) {
        glGenRenderbuffersOES(1, &mDepthBuffer);
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, mDepthBuffer);
        glRenderbufferStorageOES(GL_RENDERBUFFER_OES, mDepthFormat, width, height);
        glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, mDepthBuffer);
    }
    // A device layer always gives a complete surface; a driver here may not
    // (a zero size, a depth format it lacks), and drawing into an incomplete
    // one would fail silently frame after frame.
    if (GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES); status != GL_FRAMEBUFFER_COMPLETE_OES) {
        // The caller's bindings return before the deletion, because GL resets a binding to 0 when
        // the object bound there is deleted.
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFramebuffer));
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));
        DestroySurface();
        error = "incomplete drawing surface " + std::to_string(width) + "x" + std::to_string(height) +
                " (framebuffer status " + std::to_string(status) + ")";
        return false;
    }
    mSurfaceWidth = static_cast<float>(width);
    mSurfaceHeight = static_cast<float>(height);

    // The first surface after construction or DestroySurface sets viewport and scissor and stays
    // bound. If one was already made, the caller's framebuffer is bound again and its viewport
    // left alone.
    if (!mHasBeenCurrent) {
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        mHasBeenCurrent = true;
    } else {
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFramebuffer));
    }
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));
    return true;
}

void EglHeadlessView::DestroySurface() {
    WithOwnContext([this] {
        if (mDepthBuffer != 0) {
            glDeleteRenderbuffersOES(1, &mDepthBuffer);
            mDepthBuffer = 0;
        }
        if (mRenderbuffer != 0) {
            glDeleteRenderbuffersOES(1, &mRenderbuffer);
            mRenderbuffer = 0;
        }
        if (mFramebuffer != 0) {
            glDeleteFramebuffersOES(1, &mFramebuffer);
            mFramebuffer = 0;
        }
    });
    // Makes the next CreateSurface count as a first one, so a resized surface gets a viewport and
    // scissor of its new size.
    mHasBeenCurrent = false;
}

bool EglHeadlessView::SetBounds(float width, float height) {
    mBoundsWidth = width;
    mBoundsHeight = height;
    return LayoutSubviews();
}

bool EglHeadlessView::LayoutSubviews() {
    if (!mAutoresize)
        return true;
    // Compares rounded sizes, so a 320x480 surface is kept for bounds of 320.4x479.6, and changes
    // of less than a pixel cause no needless rebuild.
    if (static_cast<float>(std::lround(mBoundsWidth)) == mSurfaceWidth &&
        static_cast<float>(std::lround(mBoundsHeight)) == mSurfaceHeight)
        return true;
    // The old surface is gone before the new one is tried, so after a failed rebuild Framebuffer()
    // is 0.
    DestroySurface();
    std::string error;
    if (CreateSurface(error))
        return true;
    NuzoCommon::PrintDiagnostic("EglHeadlessView: %s\n", error.c_str());
    return false;
}

void EglHeadlessView::SetCurrentContext() { mDisplay.MakeCurrent(mContext); }

void EglHeadlessView::ClearCurrentContext() { mDisplay.MakeCurrent(EGL_NO_CONTEXT); }

bool EglHeadlessView::IsCurrentContext() const { return EglDisplay::CurrentContext() == mContext; }

// Switches only when another context is current, so calls can nest: ReadFrame called from a
// present hook finds this context current already and leaves it so.
void EglHeadlessView::WithOwnContext(const std::function<void()>& fn) {
    const EGLContext previous = EglDisplay::CurrentContext();
    if (previous != mContext)
        mDisplay.MakeCurrent(mContext);
    fn();
    if (previous != mContext)
        mDisplay.MakeCurrent(previous);
}

void EglHeadlessView::SwapBuffers() {
    WithOwnContext([this] {
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, mRenderbuffer);
        // Waits until the GPU has finished all drawing, so the hook sees a complete frame.
        glFinish();
        if (mPresentHook)
            mPresentHook(*this);
    });
}

CapturedFrame EglHeadlessView::ReadFrame() {
    CapturedFrame frame;
    WithOwnContext([this, &frame] {
        const GLint oldFramebuffer = CurrentBinding(GL_FRAMEBUFFER_BINDING_OES);
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, mFramebuffer);
        frame.width = static_cast<int>(mSurfaceWidth);
        frame.height = static_cast<int>(mSurfaceHeight);
        // Four bytes per pixel whatever the surface format, since glReadPixels converts to RGBA: a
        // 320x480 frame has rows of 1280 bytes, 614400 in all.
        const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
        std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(frame.height));
        // Keeps rows tightly packed, as rowBytes assumes. An alignment of 8 would pad a 3-pixel
        // row from 12 bytes to 16.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFramebuffer));
        // GL counts rows from the bottom; the screen, and a PNG, from the top.
        frame.rgba.resize(bottomUp.size());
        // With 480 rows, y = 0 copies row 479 and y = 479 copies row 0.
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(frame.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                        bottomUp.data() + static_cast<std::size_t>(frame.height - 1 - y) * rowBytes, rowBytes);
    });
    return frame;
}

} // namespace Nuzo
