#pragma once
// The drawing surface of the headless shell: the GL view without a window.
// It owns the main OpenGL ES 1.1 context and builds its own framebuffer
// object with a colour renderbuffer (RGB565 like the device's view, or RGBA8
// where tests need exact colours) and an optional depth renderbuffer. The
// renderer binds Framebuffer() to draw to the screen.
//
// Presenting is glFinish; a present hook may then read the frame back for
// tests and screenshots. Pairs with EglDisplay.
//
// [X] surface of the rounded bounds  [X] one-time viewport and scissor
// [X] context switching around present  [ ] window  [ ] retained backing

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/egl/CapturedFrame.h"

namespace Nuzo {

class EglDisplay;

enum class EglColorFormat {
    Rgb565, // the device view's format
    Rgba8,  // exact 8-bit channels for pixel checks
};

struct EglViewOptions {
    float width = 320.0f;
    float height = 480.0f;
    EglColorFormat colorFormat = EglColorFormat::Rgb565;
    // A GL depth renderbuffer format, e.g. GL_DEPTH_COMPONENT16_OES; 0 for none.
    GLenum depthFormat = 0;
};

class EglHeadlessView {
public:
    using PresentHook = std::function<void(EglHeadlessView&)>;

    // A view with its context and a complete surface, or null with error set.
    // Leaves the new context current on the calling thread with the surface's
    // framebuffer bound.
    static std::unique_ptr<EglHeadlessView> Create(EglDisplay& display, EglViewOptions const& options,
                                                   std::string& error);
    // Destroys the surface and the context.
    ~EglHeadlessView();
    EglHeadlessView(const EglHeadlessView&) = delete;
    EglHeadlessView& operator=(const EglHeadlessView&) = delete;

    EGLContext Context() const { return mContext; }
    EglColorFormat PixelFormat() const { return mColorFormat; }
    GLenum DepthFormat() const { return mDepthFormat; }
    GLuint Framebuffer() const { return mFramebuffer; }
    GLuint Renderbuffer() const { return mRenderbuffer; }
    GLuint DepthBuffer() const { return mDepthBuffer; }
    float SurfaceWidth() const { return mSurfaceWidth; }
    float SurfaceHeight() const { return mSurfaceHeight; }

    bool AutoresizesSurface() const { return mAutoresize; }
    void SetAutoresizesSurface(bool autoresize) { mAutoresize = autoresize; }
    // New view bounds; with autoresizing on, the surface is rebuilt when the
    // rounded size differs. False when that rebuild failed.
    [[nodiscard]] bool SetBounds(float width, float height);
    // Rebuilds the surface when autoresizing and the rounded bounds differ
    // from the surface size. False when the rebuild failed.
    [[nodiscard]] bool LayoutSubviews();

    void SetCurrentContext();
    void ClearCurrentContext();
    bool IsCurrentContext() const;

    // Finishes the frame and hands it to the present hook, with this view's
    // context current only for the call's own duration.
    void SwapBuffers();
    void SetPresentHook(PresentHook hook) { mPresentHook = std::move(hook); }

    // Reads the surface back, top row first, switching to this view's
    // context for the call; leaves the framebuffer binding as it found it.
    CapturedFrame ReadFrame();

    // Builds the framebuffer and renderbuffers for the current bounds.
    [[nodiscard]] bool CreateSurface(std::string& error);
    void DestroySurface();

private:
    EglHeadlessView(EglDisplay& display, EglViewOptions const& options);

    // Runs fn with this view's context current, then restores the context
    // that was current before.
    void WithOwnContext(const std::function<void()>& fn);
    GLenum ColorStorageFormat() const;

    EglDisplay& mDisplay;
    EglColorFormat mColorFormat;
    GLenum mDepthFormat;
    bool mAutoresize = false;
    EGLContext mContext = EGL_NO_CONTEXT;
    GLuint mFramebuffer = 0;
    GLuint mRenderbuffer = 0;
    GLuint mDepthBuffer = 0;
    float mSurfaceWidth = 0.0f;
    float mSurfaceHeight = 0.0f;
    // A surface has been made since the last destruction; the first one sets
    // viewport and scissor and stays bound.
    bool mHasBeenCurrent = false;
    float mBoundsWidth;
    float mBoundsHeight;
    PresentHook mPresentHook;
};

} // namespace Nuzo
