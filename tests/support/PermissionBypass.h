#pragma once
// Root reads, writes and searches whatever a file's permissions say through
// three capabilities: CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER.
// A test of what a program does with a file it may not read drops them in
// the child before it starts the program, and stays root otherwise: the
// program still reaches its own path, its bundle and the test's folders,
// which root owns, wherever the checkout or the temporary folder sits.

namespace ZrTest {

// Drops the three capabilities from this process for good: from its
// effective, permitted and inheritable sets, from its bounding set where it
// may, and, by "no new privileges", from what an exec would give root back.
// Only system calls: safe between fork and exec. False (errno set) when a
// step that must succeed was refused.
bool DropPermissionBypass();

} // namespace ZrTest
