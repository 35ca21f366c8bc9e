#pragma once
// The window's connection to its display server. When it breaks (the X
// server ended or crashed, a remote display closed, a session torn down
// from outside), Xlib by default ends the program on the spot, from inside
// SDL's event loop, and nothing of the game's close runs. Watched, the
// break is only noted: Xlib's calls on the dead connection then do nothing,
// and the shell closes the game without drawing.
//
// Only X11 displays are watched.

#include <functional>
#include <string>

struct SDL_Window;

namespace Nuzo {

// Called before SDL's video opens a connection, so that no break of it,
// however early, meets Xlib's exit(1): one that comes before the window is
// watched (as SDL's video starts, or as the window and its GL contexts are
// made) ends the start through endTheStart, given the reason ("the display
// :1 went away"); it does not return (else the process ends with status 1).
void WatchDisplaysFromTheStart(std::function<void(const std::string& reason)> endTheStart);

// Watches the display of the window, for the rest of the process (Xlib may
// meet the broken connection again as SDL tears down). Main thread.
void WatchDisplayConnection(SDL_Window* window);

// Whether the watched connection has broken.
bool DisplayConnectionLost();

// Whether the server is still at the other end of the socket, as far as the
// kernel knows now, without reading from it; a server found gone is noted
// as a loss. Asked at every pass of the loop, and before a frame is shown:
// Mesa's software path puts the picture to a server found gone in a loop
// that never ends, and a break that Mesa meets first never reaches Xlib.
bool DisplayConnectionHolds();

// "the display :1 went away" when the X display named by $DISPLAY no longer
// takes a connection, else empty: a window whose making failed as its
// server ended (Mesa or SDL meet the break first, and Xlib never hears of
// it) is said as what it is.
std::string NamedDisplayGoneReason();

// From now on a break ends the process at once with the status: called
// when the close has run and only the window's release is left, which on a
// connection that breaks under it waits forever inside the X libraries.
void EndTheProcessOnDisplayLoss(int status);

} // namespace Nuzo
