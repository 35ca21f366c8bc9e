#include "platform/sdl/DeadConnection.h"

#include <X11/Xlibint.h>

namespace Nuzo {

namespace {

// Xlib's after function, run as each call that made a request returns: the
// request is dropped, as nothing sends it.
int DropTheRequests(Display* display) {
    display->bufptr = display->buffer;
    return 0;
}

void DropEveryRequest(Display* display) {
    // The buffer Xlib makes is never smaller than its minimum; while xcb
    // holds the socket its end is set at its start.
    if (display->bufmax - display->buffer < BUFSIZE) display->bufmax = display->buffer + BUFSIZE;
    display->bufptr = display->buffer;
    // As XSetAfterFunction does: while Xlib runs a sync function of its
    // own, ours is the one it restores.
    if ((display->flags & XlibDisplayPrivSync) != 0) display->savedsynchandler = DropTheRequests;
    else display->synchandler = DropTheRequests;
}

// The mapping's event, at the end of Xlib's queue, where a wait that has
// looked through the events before it still finds it. One too many, for a
// window already shown, tells SDL nothing new.
void SayTheWindowMapped(Display* display, unsigned long window) {
    xEvent mapped{};
    mapped.u.u.type = MapNotify;
    mapped.u.u.sequenceNumber = static_cast<CARD16>(X_DPY_GET_LAST_REQUEST_READ(display));
    mapped.u.mapNotify.event = static_cast<Window>(window);
    mapped.u.mapNotify.window = static_cast<Window>(window);
    mapped.u.mapNotify.override = xFalse;
    LockDisplay(display);
    _XEnq(display, &mapped);
    UnlockDisplay(display);
}

} // namespace

void DisarmTheDeadConnection(Display* display, unsigned long window) {
    DropEveryRequest(display);
    if (window != 0) SayTheWindowMapped(display, window);
}

} // namespace Nuzo
