/*
 * Checks that the two millisecond clocks advance and agree with each other, and that debug output
 * reaches standard output as one line per call.
 */
#include "Win32Fakery/Win32Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Win32Clock, TickCountGrowsWithTimeAndBothClocksAgree) {
    const auto before = Win32Emulation::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto after = Win32Emulation::GetTickCount();
    EXPECT_GE(after - before, 30u);
    // Read between two ticks, the other clock lies between them.
    const auto other = timeGetTime();
    const auto later = Win32Emulation::GetTickCount();
    EXPECT_GE(other, after);
    EXPECT_LE(other, later);
}

TEST(Win32Clock, OutputDebugStringWritesALine) {
    testing::internal::CaptureStdout();
    OutputDebugStringA("diagnostic");
    // A null string prints nothing, not even a line end, so the captured text holds a single line.
    OutputDebugStringA(nullptr);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "diagnostic\n");
}

} // namespace
