#pragma once
// A window given a new size from outside the program, as a window manager
// or xdotool gives it: over a connection of its own to the X server, so SDL
// hears of it only from the server.

#include <string>

struct SDL_Window;

namespace ZrTest {

// False with error set when the window is no X window or the server cannot
// be reached.
bool ResizeWindowFromOutside(SDL_Window* window, int width, int height, std::string& error);

} // namespace ZrTest
