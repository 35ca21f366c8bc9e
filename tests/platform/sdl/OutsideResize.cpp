#include "tests/platform/sdl/OutsideResize.h"

// The X headers' short names (Font, KeyCode, None) clash with the game's:
// this file stays out of the test's unity batch.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace ZrTest {

bool ResizeWindowFromOutside(SDL_Window* window, int width, int height, std::string& error) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        error = std::string("not an X window: ") + SDL_GetError();
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "cannot reach the X server";
        return false;
    }
    XResizeWindow(display, info.info.x11.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

} // namespace ZrTest
