#pragma once
// Starting desktop helper programs (URL opener, mail client) directly,
// never through a shell: every argument reaches the program as it is.

#include <string>
#include <vector>

namespace Nuzo {

// Runs the program (looked up in PATH unless it holds a "/") with the
// arguments and waits for it. The exit status, or -1 when it could not be
// started or did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// Whether an executable of that name is in PATH.
bool ProgramInPath(const std::string& name);

} // namespace Nuzo
