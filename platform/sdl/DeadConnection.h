#pragma once
// What SDL's X calls meet on a connection that has broken, and how they are
// made harmless. Once Xlib's I/O error exit handler returns, Xlib sends and
// reads nothing more, yet SDL goes on with the event or the call it was in
// when Xlib met the break, and the shell's start and close go on:
// - every request is still written into the connection's output buffer,
//   which no flush empties any more; the buffer may even have no room at
//   all (it has none while xcb holds the socket, as after Mesa's drawing,
//   and taking it again fails on the dead connection). A request that finds
//   no room is given no place, and the X call that made it (SDL's cursor,
//   title, window calls) writes through a null pointer;
// - SDL, showing the window, waits in Xlib for the server's word that the
//   window is mapped, and Xlib, reading nothing more, waits for ever.

typedef struct _XDisplay Display;

namespace Nuzo {

// From now on every request made on the display lands at the start of its
// output buffer and is dropped when the call that made it returns, and the
// window is said mapped, as a server that had mapped it would say. Called by
// the exit handler, with the connection's I/O error set and the display not
// locked; main thread.
void DisarmTheDeadConnection(Display* display, unsigned long window);

} // namespace Nuzo
