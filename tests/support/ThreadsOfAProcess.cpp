#include "tests/support/ThreadsOfAProcess.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZrTest {

namespace {

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The state letter of a thread's stat line: the field after the name in
// parentheses (which may itself hold spaces and parentheses).
char StateOf(const std::string& stat) {
    const size_t close = stat.rfind(") ");
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// gdb's stacks of every thread; empty without gdb. Bounded: a gdb that
// cannot attach gives up, and the test goes on to kill the child.
std::string StacksByGdb(pid_t pid) {
    if (access("/usr/bin/gdb", X_OK) != 0) return "";
    const std::string command =
        "timeout 60 /usr/bin/gdb -p " + std::to_string(pid) + " -batch -nx -ex 'thread apply all bt 40' 2>&1";
    std::string text;
    if (FILE* output = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, output)) > 0;) text.append(buffer, read);
        pclose(output);
    }
    return text;
}

} // namespace

std::string DescribeThreadsOf(pid_t pid) {
    std::ostringstream text;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const std::filesystem::path at = task.path();
        text << "thread " << at.filename().string() << " \"" << FirstLine(at / "comm") << "\" "
             << StateOf(FirstLine(at / "stat")) << ", waits in " << FirstLine(at / "wchan") << ", call "
             << FirstLine(at / "syscall") << "\n";
    }
    if (error) text << "its threads cannot be read: " << error.message() << "\n";
    text << StacksByGdb(pid);
    return text.str();
}

} // namespace ZrTest
