#pragma once
// For window tests: whether a display is there, and running the current test
// again in a child process under a fresh Xvfb server when it is not.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/ProgramRunner.h"

namespace ZrTest {

inline bool HaveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// The X client libraries that SDL loads for a window keep allocations past
// exit and are unloaded before the leak check runs, so their leaks carry no
// module a suppression could name. The windowed child therefore runs with leak
// detection off; address and undefined-behaviour checks stay on.
inline void DisableLeakDetectionForWindowChild() {
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string text = options ? options : "";
    if (!text.empty() && text.back() != ':') text += ':';
    setenv("LSAN_OPTIONS", (text + "detect_leaks=0").c_str(), 1);
}

// Runs this one test again in a child process under a fresh Xvfb server,
// one that never resets (an X server resets when its last client leaves,
// refusing whoever connects meanwhile; a test's windows come and go).
inline int RunThisTestUnderXvfb() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    DisableLeakDetectionForWindowChild();
    return Nuzo::RunProgram("xvfb-run", {"-a", "-s", "-noreset -screen 0 1024x1024x24", self, filter});
}

} // namespace ZrTest
