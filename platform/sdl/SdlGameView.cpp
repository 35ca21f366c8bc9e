#include "platform/sdl/SdlGameView.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/shell/GlExtensions.h"
#include "platform/sdl/DisplayConnection.h"
#include "platform/sdl/PictureFit.h"

namespace Nuzo {

namespace {
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Makes the context current on the window, and back: the context that was
// current before (on this thread) is current again afterwards.
class ContextSwitch {
public:
    ContextSwitch(SDL_Window* window, SDL_GLContext context)
        : mWindow(SDL_GL_GetCurrentWindow()), mPrevious(SDL_GL_GetCurrentContext()) {
        if (mPrevious != context) SDL_GL_MakeCurrent(window, context);
    }
    ~ContextSwitch() {
        if (mPrevious != SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(mWindow, mPrevious);
    }
    ContextSwitch(const ContextSwitch&) = delete;
    ContextSwitch& operator=(const ContextSwitch&) = delete;

private:
    SDL_Window* mWindow;
    SDL_GLContext mPrevious;
};
} // namespace

SdlGameView::SdlGameView(const SdlViewOptions& options)
    : mOptions(options), mGeometry({0, 0, static_cast<float>(options.width), static_cast<float>(options.height)},
                                   [this](int, int) { return RebuildSurface(); }),
      mTurn(static_cast<float>(options.width), static_cast<float>(options.height)) {
    mTurn.SetOrientation(options.orientation);
}

std::unique_ptr<SdlGameView> SdlGameView::Create(const SdlViewOptions& options, std::string& error) {
    std::unique_ptr<SdlGameView> view(new SdlGameView(options));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const ScreenTurn& turn = view->mTurn;
    view->mWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(turn.WindowWidth()) * options.scale,
                         static_cast<int>(turn.WindowHeight()) * options.scale, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!view->mWindow) {
        error = SdlError("cannot create the window");
        return nullptr;
    }
    if (!view->CreateContexts(error) || !view->CreateSurface(error)) return nullptr;
    return view;
}

SdlGameView::~SdlGameView() {
    if (mContext) {
        SDL_GL_MakeCurrent(mWindow, mContext);
        DestroySurface();
    }
    SDL_GL_MakeCurrent(mWindow, nullptr);
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mPresentContext) SDL_GL_DeleteContext(mPresentContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

bool SdlGameView::CreateContexts(std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    mPresentContext = SDL_GL_CreateContext(mWindow);
    if (!mPresentContext) {
        error = SdlError("cannot create an OpenGL ES 1.1 context");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    mContext = SDL_GL_CreateContext(mWindow);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!mContext) {
        error = SdlError("cannot create the shared OpenGL ES 1.1 context");
        return false;
    }
    // Presenting is paced by the frame driver, not by the display.
    SDL_GL_SetSwapInterval(0);
    return LoadGlExtensions([](const char* name) { return SDL_GL_GetProcAddress(name); }, error);
}

bool SdlGameView::CreateSurface(std::string& error) {
    SDL_GL_MakeCurrent(mWindow, mContext);
    const int width = mGeometry.RoundedWidth();
    const int height = mGeometry.RoundedHeight();
    glGenTextures(1, &mColorTexture);
    glBindTexture(GL_TEXTURE_2D, mColorTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffersOES(1, &mFramebuffer);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, mFramebuffer);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, mColorTexture, 0);
    if (glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
        error = "the view's drawing surface is incomplete";
        DestroySurface();
        return false;
    }
    // A new surface (the first, or one after a destruction) sets viewport
    // and scissor and stays bound.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    mGeometry.SurfaceCreated(width, height);
    return true;
}

bool SdlGameView::RebuildSurface() {
    ContextSwitch main(mWindow, mContext);
    DestroySurface();
    std::string error;
    if (CreateSurface(error)) return true;
    NuzoCommon::PrintDiagnostic("SdlGameView: %s\n", error.c_str());
    return false;
}

void SdlGameView::DestroySurface() {
    if (mFramebuffer) glDeleteFramebuffersOES(1, &mFramebuffer);
    if (mColorTexture) glDeleteTextures(1, &mColorTexture);
    mFramebuffer = 0;
    mColorTexture = 0;
}

void SdlGameView::MakeKeyAndVisible() {
    // SDL waits for the server's word that the window is shown: a server
    // found gone says nothing more.
    if (!DisplayConnectionHolds()) return;
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
}

void SdlGameView::SetOrientation(int interfaceOrientation) {
    mTurn.SetOrientation(interfaceOrientation);
    SDL_SetWindowSize(mWindow, static_cast<int>(mTurn.WindowWidth()) * mOptions.scale,
                      static_cast<int>(mTurn.WindowHeight()) * mOptions.scale);
}

void SdlGameView::SetCurrentContext() { SDL_GL_MakeCurrent(mWindow, mContext); }

void SdlGameView::SwapBuffers() {
    ContextSwitch main(mWindow, mContext);
    // The presenting context samples the surface: it must be complete.
    glFinish();
}

void SdlGameView::ShowPresentedFrame() {
    // Only this thread draws into the surface, and not before this returns.
    ContextSwitch present(mWindow, mPresentContext);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    DrawSurfaceToWindow(width, height);
    // The surface has left the view's points turned onto the window as GL's
    // drawing space: the overlay draws in them.
    if (mOverlay) mOverlay(static_cast<float>(mOptions.scale));
    if (mCaptureNext) {
        ReadWindow(width, height);
        mCaptureNext = false;
    }
    // The drawing done first, so that the server's going away is looked for
    // as near as can be to the frame's put to it.
    glFinish();
    if (DisplayConnectionHolds()) SDL_GL_SwapWindow(mWindow);
}

void SdlGameView::LoadScreenSpace(int windowWidth, int windowHeight) {
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, static_cast<float>(windowWidth), static_cast<float>(windowHeight), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    // Fitted to the window's pixels as they are: a window given another size
    // from outside, or one that has not taken its new size yet.
    const PictureFit fit = PictureFit::Of(static_cast<float>(windowWidth), static_cast<float>(windowHeight),
                                          mTurn.WindowWidth(), mTurn.WindowHeight());
    glLoadIdentity();
    glTranslatef(fit.offsetX, fit.offsetY, 0);
    glScalef(fit.scale, fit.scale, 1);
    glMultMatrixf(mTurn.ScreenToWindowMatrix().data());
}

void SdlGameView::DrawSurfaceToWindow(int windowWidth, int windowHeight) {
    // The surface's picture over the view's bounds; GL keeps the picture's
    // top row last, so the texture is read upwards.
    const auto width = static_cast<GLfloat>(mOptions.width), height = static_cast<GLfloat>(mOptions.height);
    const GLfloat corners[] = {0, 0, width, 0, 0, height, width, height};
    static const GLfloat kTexCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    LoadScreenSpace(windowWidth, windowHeight);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mColorTexture);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void SdlGameView::ReadWindow(int windowWidth, int windowHeight) {
    mCapture.width = windowWidth;
    mCapture.height = windowHeight;
    mCapture.rgba.assign(static_cast<size_t>(windowWidth) * windowHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(mCapture.rgba.size());
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(windowWidth) * 4;
    for (int y = 0; y < windowHeight; ++y)
        std::copy_n(rows.data() + (windowHeight - 1 - y) * stride, stride, mCapture.rgba.data() + y * stride);
}

} // namespace Nuzo
