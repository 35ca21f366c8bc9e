#pragma once
// For tests that wait on another thread, a child program, the kernel or the
// network: a wait for the state the test expects, never for a span of wall
// clock. Its one limit is a last resort that only a hang reaches, so a busy
// machine makes a test slower and never makes it fail; the limit is below a
// test's own time limit, so the failure names the wait that hung.

#include <chrono>
#include <thread>

namespace ZrTest {

// How long a wait for a state may take before the test calls it a hang:
// thousands of times what any of these waits takes on an idle machine.
inline constexpr std::chrono::seconds kHangLimit{60};

// Runs step (a pump that makes the state come about, such as a transport's
// or a watcher's), then looks whether ready holds, until it does; false
// only when the limit passed first. Between tries the thread sleeps for the
// pause, leaving the processor to the threads the state comes from. The
// limit is the hang limit, or longer for a wait that spans a whole game.
template <typename Step, typename Ready>
bool PumpUntilWithin(std::chrono::steady_clock::duration limit, Step step, Ready ready,
                     std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        step();
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(pause);
    }
}

template <typename Step, typename Ready>
bool PumpUntil(Step step, Ready ready, std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    return PumpUntilWithin(kHangLimit, step, ready, pause);
}

// Waits until ready holds (it comes about on another thread or in another
// program); false only when the limit passed first.
template <typename Ready>
bool WaitUntilWithin(std::chrono::steady_clock::duration limit, Ready ready,
                     std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    return PumpUntilWithin(limit, [] {}, ready, pause);
}

template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    return WaitUntilWithin(kHangLimit, ready, pause);
}

} // namespace ZrTest
