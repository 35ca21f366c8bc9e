#include "platform/sdl/ProgramRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace Nuzo {

namespace {

// The attributes every program we start gets: each signal at its default and
// none blocked. An ignored signal would otherwise stay ignored across exec
// (the game ignores SIGPIPE and SIGXFSZ) and a blocked one blocked (the game
// holds its close signals for its loop): a helper's `yes | head -c1` would
// go on writing, and a SIGTERM sent to the browser opener would wait.
class DefaultSignalsAttributes {
public:
    DefaultSignalsAttributes() {
        posix_spawnattr_init(&mAttributes);
        sigset_t every, none;
        sigfillset(&every);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&mAttributes, &every);
        posix_spawnattr_setsigmask(&mAttributes, &none);
        posix_spawnattr_setflags(&mAttributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~DefaultSignalsAttributes() { posix_spawnattr_destroy(&mAttributes); }
    DefaultSignalsAttributes(const DefaultSignalsAttributes&) = delete;
    DefaultSignalsAttributes& operator=(const DefaultSignalsAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &mAttributes; }

private:
    posix_spawnattr_t mAttributes;
};

// The file actions every program we start gets: every descriptor from 3 up
// closed. Not every library the game uses asks for close-on-exec (libcurl's
// wake-up socket pair does not), and descriptors the game was itself
// started with have none; a helper that kept them could hold a pipe's end
// or a socket open after the game's close, or write into it.
class StandardStreamsOnly {
public:
    StandardStreamsOnly() {
        posix_spawn_file_actions_init(&mActions);
        posix_spawn_file_actions_addclosefrom_np(&mActions, 3);
    }
    ~StandardStreamsOnly() { posix_spawn_file_actions_destroy(&mActions); }
    StandardStreamsOnly(const StandardStreamsOnly&) = delete;
    StandardStreamsOnly& operator=(const StandardStreamsOnly&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &mActions; }

private:
    posix_spawn_file_actions_t mActions;
};

// The game's environment with the entries added (replacing any of the same
// name).
std::vector<std::string> EnvironmentWith(const std::vector<EnvironmentEntry>& added) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const bool replaced = std::any_of(added.begin(), added.end(), [&text](const EnvironmentEntry& add) {
            return text.compare(0, add.name.size() + 1, add.name + "=") == 0;
        });
        if (!replaced) entries.push_back(text);
    }
    for (const EnvironmentEntry& add : added) entries.push_back(add.name + "=" + add.value);
    return entries;
}

std::vector<char*> NullTerminated(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

int StartProgram(const std::string& program, const std::vector<std::string>& arguments, int* error,
                 const std::vector<EnvironmentEntry>& added) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = EnvironmentWith(added);
    const std::vector<char*> argv = NullTerminated(words);
    const std::vector<char*> envp = NullTerminated(environment);
    const DefaultSignalsAttributes attributes;
    const StandardStreamsOnly actions;
    pid_t child = 0;
    const int refused = posix_spawnp(&child, program.c_str(), actions.Get(), attributes.Get(), argv.data(), envp.data());
    if (error != nullptr) *error = refused;
    return refused == 0 ? child : -1;
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const pid_t child = StartProgram(program, arguments);
    if (child < 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int> WaitForProgram(int process, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(process, &status, WNOHANG);
        if (ended < 0 && errno != EINTR) return -1;
        if (ended > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::optional<ProgramEnd> ProgramEnded(int process) {
    int status = 0;
    pid_t ended = 0;
    do ended = waitpid(process, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0) return std::nullopt;
    if (ended < 0) return ProgramEnd{};
    if (WIFEXITED(status)) return ProgramEnd{ProgramEnd::Kind::Exited, WEXITSTATUS(status)};
    return ProgramEnd{ProgramEnd::Kind::Killed, WTERMSIG(status)};
}

std::string ProgramEnd::Describe() const {
    switch (kind) {
    case Kind::Exited: return "exit status " + std::to_string(number);
    case Kind::Killed: return "killed by signal " + std::to_string(number) + " (" + strsignal(number) + ")";
    case Kind::Lost: break;
    }
    return "lost";
}

bool ProgramInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

} // namespace Nuzo
