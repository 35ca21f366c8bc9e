#pragma once
// The signals a Unix system sends the program, and what the game does with
// them.
//
// SIGTERM (kill, a logout, a shutdown), SIGINT (Ctrl+C) and SIGHUP (the
// terminal closed) ask the game to close as closing its window does: the
// game in progress, the caches and the profile saved, and what cannot be
// saved said lost. No handler does that work, and no handler interrupts
// the loader, the network or the GL driver: the three are held blocked in
// every thread (main blocks them before it makes any thread, and every
// thread inherits its mask), and the shell's loop takes one that is pending
// between frames. Once the close is under way, whatever began it, a second
// signal of a kind ends the program at once, by that signal: a first one
// still lets the close finish.
//
// SIGXFSZ is ignored: a write past the file-size limit (ulimit -f) then
// fails with EFBIG, as on a full disk, and the save that failed is said,
// instead of the game ending with nothing saved.
//
// The programs the game starts get every signal back at its default
// (platform/sdl/ProgramRunner.h).

namespace Nuzo {

// First thing in main, before any thread is made.
void PrepareProcessSignals();

// The close signal pending (taken, so it is not seen again), or 0 when none
// is. From then on a second signal of its kind ends the program. On the main
// thread only, as every call here.
int TakeCloseSignal();

// The close has begun, by a signal or otherwise: from here a signal of each
// kind not yet taken lets it finish once, and a second ends the program.
void CloseSignalsEndTheClose();

// "SIGTERM", "SIGINT" or "SIGHUP".
const char* CloseSignalName(int signal);

} // namespace Nuzo
