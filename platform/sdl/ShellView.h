#pragma once
// What the application delegate asks of its GL view each frame: make the
// view's context current, present the finished frame (under the graphics
// lock), then show it (after the lock is released). The SDL window's view is
// the real one; the tests put the headless surface in its place.

namespace Nuzo {

class ShellView {
public:
    virtual ~ShellView() = default;
    virtual void SetCurrentContext() = 0;
    virtual void SwapBuffers() = 0;
    // Puts the presented frame on the display, as a system compositor would
    // on its own time. Runs without the graphics lock, so the loading thread
    // is not kept waiting while a slow display takes the picture.
    virtual void ShowPresentedFrame() {}
};

// The window the delegate builds at launch: its GL view, and showing it.
class ShellWindow {
public:
    virtual ~ShellWindow() = default;
    virtual ShellView& View() = 0;
    virtual void MakeKeyAndVisible() = 0;
};

} // namespace Nuzo
