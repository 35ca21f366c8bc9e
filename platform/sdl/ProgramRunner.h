#pragma once
// Starting desktop helper programs (URL opener, mail client) directly,
// never through a shell: every argument reaches the program as it is. It
// starts with every signal at its default and none blocked, whatever the
// game set for itself, and with the game's standard streams as its only
// descriptors: one opened without close-on-exec (by a library, or before
// the game started) stays with the game.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

// Runs the program (looked up in PATH unless it holds a "/") with the
// arguments and waits for it. The exit status, or -1 when it could not be
// started or did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// An entry added to the environment the program starts with (one of the
// same name is replaced).
struct EnvironmentEntry {
    std::string name;
    std::string value;
};

// Starts the program as RunProgram does without waiting for it: its process
// id, or -1 when it could not be started (the system's reason, an errno
// value, in *error when given).
int StartProgram(const std::string& program, const std::vector<std::string>& arguments, int* error = nullptr,
                 const std::vector<EnvironmentEntry>& added = {});

// How a program the game started ended.
struct ProgramEnd {
    enum class Kind { Exited, Killed, Lost } kind = Kind::Lost;
    int number = 0; // the exit status, or the signal that killed it
    // "exit status 3", "killed by signal 9 (Killed)", "lost": the end as it was.
    std::string Describe() const;
};
// The end of a program StartProgram started, collected without waiting;
// none while it still runs. Lost when it is no child of ours.
std::optional<ProgramEnd> ProgramEnded(int process);
// Waits at most the time given for a program StartProgram started: its exit
// status once it has ended (-1 when it did not exit normally, or is no child
// of ours), none while it still runs.
std::optional<int> WaitForProgram(int process, std::chrono::milliseconds limit);

// Whether an executable of that name is in PATH.
bool ProgramInPath(const std::string& name);

} // namespace Nuzo
