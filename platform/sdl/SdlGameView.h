#pragma once
// The window shell's GL view: an SDL window with an OpenGL ES 1.1 context
// (through EGL), drawing into a surface of its own as the device's view
// does: a framebuffer object with an RGB565 colour buffer the size of the
// view's bounds (320 x 480 points). Presenting shows that surface in the
// window, scaled by a whole number and turned so that the picture of the
// interface orientation stands upright (a landscape window for landscape),
// then draws the overlays (the text field) and swaps. A window given another
// size from outside shows the picture fitted into it (PictureFit.h).
//
// Two contexts share their objects: the main context, which the renderer
// owns and the helper calls hand out, and a presenting context that only
// ever touches the window, so presenting never disturbs the renderer's GL
// state.

#include <SDL.h>
#include <GLES/gl.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/egl/CapturedFrame.h"
#include "platform/egl/ScreenTurn.h"
#include "platform/sdl/GameViewGeometry.h"
#include "platform/sdl/ShellView.h"

namespace Nuzo {

struct SdlViewOptions {
    int width = 320;   // the view's bounds in points
    int height = 480;
    int scale = 2;     // window pixels per point
    int orientation = 1; // the interface orientation the window shows first
    std::string title = "ZorORAre";
};

class SdlGameView : public ShellWindow, public ShellView {
public:
    // Draws over the presented surface in the presenting context, in the
    // view's points as the window shows them (the GL matrices are set so);
    // given the window pixels per point.
    using Overlay = std::function<void(float scale)>;

    // Null with error set when the window, a context or the surface cannot
    // be had. SDL's video must be initialised. The window starts hidden;
    // leaves the main context current.
    static std::unique_ptr<SdlGameView> Create(const SdlViewOptions& options, std::string& error);
    ~SdlGameView() override;
    SdlGameView(const SdlGameView&) = delete;
    SdlGameView& operator=(const SdlGameView&) = delete;

    // ShellWindow.
    ShellView& View() override { return *this; }
    void MakeKeyAndVisible() override;
    // ShellView.
    void SetCurrentContext() override;
    void SwapBuffers() override;
    void ShowPresentedFrame() override;

    SDL_Window* Window() const { return mWindow; }
    SDL_GLContext Context() const { return mContext; }
    GLuint Framebuffer() const { return mFramebuffer; }
    int Scale() const { return mOptions.scale; }
    const SdlViewOptions& Options() const { return mOptions; }
    // Bounds, surface size, locking and the view-to-surface conversion.
    GameViewGeometry& Geometry() { return mGeometry; }
    // Turns the window to show the interface orientation's picture upright:
    // it takes the landscape size for a landscape orientation.
    void SetOrientation(int interfaceOrientation);
    const ScreenTurn& Turn() const { return mTurn; }

    void SetOverlay(Overlay overlay) { mOverlay = std::move(overlay); }
    // The next present also reads the window's pixels back.
    void CaptureNextPresent() { mCaptureNext = true; }
    const CapturedFrame& LastCapture() const { return mCapture; }

private:
    explicit SdlGameView(const SdlViewOptions& options);
    [[nodiscard]] bool CreateContexts(std::string& error);
    [[nodiscard]] bool CreateSurface(std::string& error);
    void DestroySurface();
    bool RebuildSurface();
    void DrawSurfaceToWindow(int windowWidth, int windowHeight);
    // The window's pixels as GL's drawing space, then the view's points
    // turned and scaled onto them.
    void LoadScreenSpace(int windowWidth, int windowHeight);
    void ReadWindow(int windowWidth, int windowHeight);

    SdlViewOptions mOptions;
    GameViewGeometry mGeometry;
    ScreenTurn mTurn;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mPresentContext = nullptr;
    SDL_GLContext mContext = nullptr;
    GLuint mFramebuffer = 0;
    GLuint mColorTexture = 0;
    Overlay mOverlay;
    bool mCaptureNext = false;
    CapturedFrame mCapture;
};

} // namespace Nuzo
