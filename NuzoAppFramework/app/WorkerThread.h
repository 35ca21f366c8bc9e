#pragma once
// The single background task runner: one thread with its own GL context that
// runs one posted task at a time (level and screen backdrops are built on it
// so the main thread keeps its 10 ms steps). The context is made when the
// first task comes.
//
// Tasks are handed over under the task mutex and every wait is a predicate
// wait, so no wake-up is lost. Shutdown waits for the running task and joins
// the thread: it is never cancelled, since a task may hold the graphics lock.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Nuzo {

struct ThreadContext;

class WorkerThread {
public:
    using Task = void (*)(void*);

    WorkerThread();
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False when the thread could not be created; tasks then run on the
    // caller's thread inside DoTask so that no work is silently lost.
    bool IsRunning() const { return mThread.joinable(); }

    // Waits until the previous task has finished, posts this one and returns
    // at once.
    void DoTask(Task task, void* argument);
    // Returns when no task is posted or running.
    void WaitForTask();

private:
    void Run();
    // Runs one task, first making the thread's GL context when it has none.
    void RunTask(Task task, void* argument, ThreadContext*& context);

    std::thread mThread;
    std::mutex mTaskMutex;
    std::condition_variable mWakeCondition;
    std::condition_variable mDoneCondition;
    Task mTask = nullptr;
    void* mTaskArgument = nullptr;
    bool mQuit = false;
};

} // namespace Nuzo
