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
// between frames. Once the close is under way, whatever began it, a hangup
// is ignored: a closing terminal sends two (the shell's and the kernel's),
// and nobody is left there to ask for more. A SIGTERM or SIGINT that comes
// within the gap after the last of its kind counts as the same request (a
// doubled kill, a bounced Ctrl+C, a held Ctrl+C repeating for as long as it
// is held); one after a pause of the gap or more is a second request and
// ends the program at once, by that signal.
//
// A start refused before the game runs has nothing to close: from the
// refusal on, a close signal ends it at once, message box up or not, and a
// program it starts (SDL's box runs in a child process of its own) ends
// with it.
//
// SIGXFSZ is ignored: a write past the file-size limit (ulimit -f) then
// fails with EFBIG, as on a full disk, and the save that failed is said,
// instead of the game ending with nothing saved.
//
// The programs the game starts get every signal back at its default
// (platform/sdl/ProgramRunner.h).

namespace Nuzo {

// How long after a SIGTERM or SIGINT the next one of its kind is still the
// same request.
constexpr long long kSecondRequestGapMilliseconds = 500;

// First thing in main, before any thread is made.
void PrepareProcessSignals();

// The close signal pending (taken, so it is not seen again), or 0 when none
// is. From then on its kind is heard as during the close. On the main
// thread only, as every call here.
int TakeCloseSignal();

// The close has begun, by a signal or otherwise: from here the close
// signals are heard as described above.
void HearCloseSignalsAsDuringTheClose();

// For a refused start: from here each close signal the loop would have
// taken ends the process at once with the status (a signal ignored from the
// start stays ignored), and each process it forks from here is killed when
// it ends, however it ends (SIGKILL too).
void EndAtOnceOnCloseSignals(int status);

// "SIGTERM", "SIGINT" or "SIGHUP".
const char* CloseSignalName(int signal);

} // namespace Nuzo
