#pragma once
// A program the test starts as a child process, its output thrown away
// (the tests read what it leaves in its files), killed with the test if the
// test itself dies first. The caller waits for the pid; ChildProgram does
// that and more, for new tests.

#include <string>
#include <sys/types.h>
#include <vector>

namespace ZrTest {

// Starts the program args[0] with the rest as its arguments; its process id,
// or -1 when it could not be started.
pid_t StartQuietProgram(const std::vector<std::string>& args);

} // namespace ZrTest
