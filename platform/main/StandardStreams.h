#pragma once
// The program's standard streams are not its lifeline: a launcher or a pipe
// may close them at any time. Called first thing in main.
//
// SIGPIPE is ignored, so that writing to a pipe whose reader has gone fails
// with EPIPE (which the diagnostics channel then gives up, see
// Common/GuardedStream.h) instead of ending the game before it saves. A
// standard descriptor that is closed at start gets /dev/null: otherwise the
// next file or socket the program opens would take its number, and every
// message meant for standard output would be written into that.

namespace Nuzo {

void PrepareStandardStreams();

} // namespace Nuzo
