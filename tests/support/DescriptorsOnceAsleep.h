#pragma once
// The descriptors a program the test had started holds once it sleeps:
// sleep(1) blocked in its nanosleep has closed what its loader and
// start-up opened, so what is left came with it.

#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/WaitFor.h"

namespace ZrTest {

// The descriptor numbers, sorted as text; empty when the program did not
// come to sleep (it ended first).
inline std::vector<std::string> DescriptorsOnceAsleep(pid_t process) {
    const std::string proc = "/proc/" + std::to_string(process);
    const bool asleep = WaitUntil([&proc] {
        std::ifstream syscall(proc + "/syscall");
        std::string number;
        // clock_nanosleep, or nanosleep; a program that ended has no file.
        return !(syscall >> number) || number == "230" || number == "35";
    });
    std::vector<std::string> held;
    std::error_code error;
    if (!asleep) return held;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd", error))
        held.push_back(entry.path().filename());
    std::sort(held.begin(), held.end());
    return held;
}

} // namespace ZrTest
