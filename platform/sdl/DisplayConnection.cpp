#include "platform/sdl/DisplayConnection.h"

#include "platform/sdl/DeadConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Nuzo {

namespace {

std::atomic<bool> gLost{false};
// A second descriptor of the watched connection's socket, -1 when none is
// watched. Its own: xcb closes the connection's descriptor when it meets
// the break (inside Mesa, where Xlib never hears of it), and the number may
// then name another file.
std::atomic<int> gSocket{-1};
// The status a break ends the process with; -1 while a break is only noted.
std::atomic<int> gStatusOnLoss{-1};

// Whether the window's connection is watched: from then on its break is
// only noted (by its own exit handler, below), as the game's close is what
// follows.
std::atomic<bool> gWindowWatched{false};
std::function<void(const std::string&)> gEndTheStart;

// Xlib's I/O error handler is the whole process's. Once the window is
// watched it stays quiet, as the game's log says what happened; before,
// nothing of the game runs that a close would save, and the start ends.
int EndTheStartOrNoteNothing(Display* display) {
    if (gWindowWatched.load()) return 0;
    const char* name = DisplayString(display);
    const std::string reason = std::string("the display ") + (name != nullptr ? name : "") + " went away";
    if (gEndTheStart) gEndTheStart(reason);
    _exit(1);
}

// Xlib calls this instead of exit(1) once the connection has broken, from
// inside an X call that SDL goes on from; the calls after it, on the dead
// connection, return without blocking, and make no request that could
// crash them. The data is the window's id.
void NoteTheLoss(Display* display, void* window) {
    DisarmTheDeadConnection(display, reinterpret_cast<std::uintptr_t>(window));
    gLost.store(true);
    if (const int status = gStatusOnLoss.load(); status >= 0) {
        std::fflush(nullptr);
        _exit(status);
    }
}

} // namespace

void WatchDisplaysFromTheStart(std::function<void(const std::string& reason)> endTheStart) {
    gEndTheStart = std::move(endTheStart);
    XSetIOErrorHandler(EndTheStartOrNoteNothing);
}

void WatchDisplayConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(EndTheStartOrNoteNothing);
    XSetIOErrorExitHandler(info.info.x11.display, NoteTheLoss,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(info.info.x11.window)));
    gWindowWatched.store(true);
    if (gSocket.load() < 0) gSocket.store(fcntl(ConnectionNumber(info.info.x11.display), F_DUPFD_CLOEXEC, 0));
}

bool DisplayConnectionLost() { return gLost.load(); }

std::string NamedDisplayGoneReason() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return "";
    Display* display = XOpenDisplay(name);
    if (display != nullptr) {
        XCloseDisplay(display);
        return "";
    }
    return std::string("the display ") + name + " went away";
}

void EndTheProcessOnDisplayLoss(int status) { gStatusOnLoss.store(status); }

bool DisplayConnectionHolds() {
    if (gLost.load()) return false;
    const int socket = gSocket.load();
    if (socket < 0) return true;
    // Looked at, not read: the events waiting there stay SDL's.
    pollfd watched{socket, POLLRDHUP, 0};
    if (poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) gLost.store(true);
    return !gLost.load();
}

} // namespace Nuzo
