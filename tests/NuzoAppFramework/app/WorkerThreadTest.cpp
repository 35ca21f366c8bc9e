#include "NuzoAppFramework/app/WorkerThread.h"
#include "tests/platform/egl/EglPlatformFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using Nuzo::WorkerThread;

// The worker makes its own GL context: it needs the platform.
using WorkerThreadTest = Nuzo::EglPlatformFixture;

namespace {
struct Log {
    std::mutex mutex;
    std::vector<int> order;
    void Add(int value) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(value);
    }
};

struct Job {
    Log* log;
    int id;
    int sleepMs;
};

void RunJob(void* raw) {
    Job* job = static_cast<Job*>(raw);
    std::this_thread::sleep_for(std::chrono::milliseconds(job->sleepMs));
    job->log->Add(job->id);
}
} // namespace

TEST_F(WorkerThreadTest, TasksRunInOrderOneAtATime) {
    Log log;
    Job first{&log, 1, 50}, second{&log, 2, 0};
    WorkerThread worker;
    ASSERT_TRUE(worker.IsRunning());
    worker.DoTask(RunJob, &first);
    worker.DoTask(RunJob, &second); // waits for the first to finish
    {
        // The second task may already be running, but the first has ended.
        std::lock_guard<std::mutex> lock(log.mutex);
        ASSERT_FALSE(log.order.empty());
        EXPECT_EQ(log.order.front(), 1);
    }
    worker.WaitForTask();
    EXPECT_EQ(log.order, (std::vector<int>{1, 2}));
}

// Nothing is posted, so nothing would ever end the wait: a wait that did not
// return at once would hang the test until its time limit.
TEST_F(WorkerThreadTest, WaitOnAnIdleWorkerReturnsAtOnce) {
    WorkerThread worker;
    worker.WaitForTask();
    EXPECT_TRUE(worker.IsRunning());
}

TEST_F(WorkerThreadTest, DestructionWaitsForTheRunningTask) {
    Log log;
    Job slow{&log, 7, 200};
    {
        WorkerThread worker;
        worker.DoTask(RunJob, &slow);
    }
    EXPECT_EQ(log.order, std::vector<int>{7});
}

namespace {
void NoteCurrentContext(void* raw) { *static_cast<void**>(raw) = eglGetCurrentContext(); }
} // namespace

// The worker makes its GL context with its first task, not at its start: a
// worker that never works makes none, and the first task takes over a
// context another thread gave back (the loading thread's, at start-up).
TEST_F(WorkerThreadTest, TheContextComesWithTheFirstTaskAndReusesAGivenBackOne) {
    Nuzo::GLContextPool& pool = mPlatform->ContextPool();
    { WorkerThread idle; }
    EXPECT_EQ(pool.FreeCount(), 0u) << "an idle worker made no context";

    void* loaderContext = pool.Create();
    ASSERT_NE(loaderContext, nullptr);
    pool.Destroy(loaderContext);
    ASSERT_EQ(pool.FreeCount(), 1u);
    WorkerThread worker;
    // A while for a worker that would take a context at its start (the idle
    // worker above shows that without waiting); a busy machine can only
    // shorten what this looks at.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pool.FreeCount(), 1u) << "still nothing taken before a task";
    void* taskContext = nullptr;
    worker.DoTask(NoteCurrentContext, &taskContext);
    worker.WaitForTask();
    EXPECT_EQ(taskContext, loaderContext);
    EXPECT_EQ(pool.FreeCount(), 0u);
}
