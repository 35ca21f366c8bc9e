#pragma once
// An X server of the test's own (Xvfb, found by its number as it starts),
// that the test can click in and end as a crashed display server or a torn
// down remote session ends: the test never touches a display it did not
// start.

#include <chrono>
#include <string>

#include "tests/support/ChildProgram.h"
#include "tests/support/XvfbRerun.h"

namespace ZrTest {

// Where a window lies on its screen, in pixels, and the screen's size.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;

    bool WhollyOnScreen() const { return x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight; }
};

class OwnXServer {
public:
    // With an authority file, the server takes only the clients that show
    // one of its cookies.
    explicit OwnXServer(const std::string& authorityFile = "");
    // ":N", or "" when the server never said its number within the limit
    // (why is added to the test's failures).
    std::string Display(std::chrono::steady_clock::duration limit);
    // A left-button click at the point of the one window shown on the
    // server, as a mouse makes it (the pointer moved there, then pressed and
    // released); false with error set when no window is shown or the server
    // cannot be reached.
    bool ClickInTheWindow(int x, int y, std::string& error) const;
    // Whether a window is shown on the server.
    bool WindowShown() const;
    // Where the one window shown lies, its border included; false with
    // error set as for a click.
    bool PlaceOfTheWindow(WindowPlace& place, std::string& error) const;
    // Asks the one window shown to close, as a window manager's close
    // button does (WM_DELETE_WINDOW); false with error set when no window is
    // shown or the server cannot be reached.
    bool CloseTheWindow(std::string& error) const;
    // Ctrl and the key of the keysym's name ("f") pressed and released in
    // the one window shown, as a keyboard sends them; false with error set
    // as for a click.
    bool PressCtrlKeyInTheWindow(const char* key, std::string& error) const;
    // Sends the signal and waits for the server's end.
    void End(int signal, std::chrono::steady_clock::duration limit);

private:
    ChildProgram mServer;
    std::string mDisplay;
};

#ifdef ZR_PROGRAM
// The program for a window on the display with the home, no other display
// named and SDL's video driver as given (empty: left to the program); the
// windowed child runs without the leak check (tests/support/XvfbRerun.h).
inline ChildSetup ProgramInAWindowOn(const std::string& home, const std::string& display,
                                     const std::string& videoDriver = "x11") {
    DisableLeakDetectionForWindowChild();
    ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--home", home, "--scale", "1"};
    setup.environment = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", videoDriver}};
    return setup;
}
#endif

} // namespace ZrTest
