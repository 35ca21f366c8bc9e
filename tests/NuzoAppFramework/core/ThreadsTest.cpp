/*
 * Checks priority mapping, detached threads, the recursive lock and the timer. Threads report back
 * through atomics owned by the test body, which waits or joins before it reads them.
 */
#include "NuzoAppFramework/core/CritSect.h"
#include "NuzoAppFramework/core/PerfTimer.h"
#include "NuzoAppFramework/core/Threads.h"
#include "tests/support/WaitFor.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Nuzo;

TEST(CSimpleThread, PriorityScale) {
    struct Row {
        float priority;
        int expected;
    };
    // Values interpolate between the three levels: 0.5 gives 15 + 0.5 * 16 = 23, 1.5 gives 31 +
    // 0.5 * 16 = 39. Beyond 0 and 2 they clamp.
    const Row rows[] = {{0.5f, 23}, {1.5f, 39}, {3.0f, 47}, {-1.0f, 15}, {0.0f, 15}, {1.0f, 31}, {2.0f, 47}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.priority);
        EXPECT_EQ(CSimpleThread::MapPriority(row.priority, 15, 31, 47), row.expected);
    }
}

TEST(CDetachedThread, RunsTheBodyWithItsArgumentAfterTheStarterIsGone) {
    // Declared outside the inner block because the body writes to it after the thread object is
    // gone.
    std::atomic<int> seen{0};
    {
        CDetachedThread thread([](void* arg) { static_cast<std::atomic<int>*>(arg)->store(42); }, &seen, 1.0f);
        EXPECT_TRUE(thread.Started());
    }
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return seen.load() != 0; }));
    EXPECT_EQ(seen.load(), 42);
}

TEST(CritSect, RecursiveLockIsReleasedAfterMatchingUnlocks) {
    CritSect crit;
    crit.Lock();
    crit.Lock();
    crit.Unlock();
    std::atomic<bool> otherGotIt{false};
    // The attempt needs another thread, since the owner could simply lock again.
    std::thread other([&] {
        otherGotIt = crit.TryLock();
        if (otherGotIt) crit.Unlock();
    });
    other.join();
    EXPECT_FALSE(otherGotIt.load());
    crit.Unlock();
    std::thread again([&] {
        otherGotIt = crit.TryLock();
        if (otherGotIt) crit.Unlock();
    });
    again.join();
    EXPECT_TRUE(otherGotIt.load());
}

TEST(PerfTimer, StopWithoutStartKeepsZeroAndStartStopMeasures) {
    PerfTimer idle;
    idle.Stop();
    EXPECT_EQ(idle.GetDuration(), 0.0);

    PerfTimer timer;
    timer.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_GT(timer.GetDuration(), 0.0);
}
