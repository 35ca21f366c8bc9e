#include "NuzoAppFramework/app/WorkerThread.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/app/StartGuard.h"
#include "NuzoAppFramework/app/ThreadContext.h"
#include "NuzoAppFramework/log/QokLogger.h"

#include <new>
#include <system_error>

namespace Nuzo {

WorkerThread::WorkerThread() {
    try {
        mThread = std::thread(&WorkerThread::Run, this);
    } catch (const std::system_error& error) {
        NuzoCommon::PrintDiagnostic("WorkerThread: cannot start the worker (%s); tasks run on the caller's thread\n", error.what());
    }
}

WorkerThread::~WorkerThread() {
    {
        std::unique_lock<std::mutex> lock(mTaskMutex);
        mDoneCondition.wait(lock, [this] { return mTask == nullptr; });
        mQuit = true;
    }
    mWakeCondition.notify_all();
    if (mThread.joinable()) mThread.join();
}

void WorkerThread::DoTask(Task task, void* argument) {
    if (!IsRunning()) {
        if (task) task(argument);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mTaskMutex);
        mDoneCondition.wait(lock, [this] { return mTask == nullptr; });
        mTask = task;
        mTaskArgument = argument;
    }
    mWakeCondition.notify_all();
}

void WorkerThread::WaitForTask() {
    std::unique_lock<std::mutex> lock(mTaskMutex);
    mDoneCondition.wait(lock, [this] { return mTask == nullptr; });
}

void WorkerThread::RunTask(Task task, void* argument, ThreadContext*& context) {
    // Nothing a task throws may end the program. A task that stops leaves
    // its results unmade, which its poster takes as a load that failed (a
    // backdrop that did not come keeps the one shown).
    try {
        if (context == nullptr) context = CreateThreadContext();
        task(argument);
    } catch (...) {
        const std::string reason = ExceptionReason(std::current_exception());
        try {
            QokLogger::Warn(__LINE__, __FUNCTION__, "a background task stopped: " + reason);
        } catch (const std::bad_alloc&) {
            // Too short of memory to say so; the poster sees the results missing.
        }
    }
}

void WorkerThread::Run() {
    // The GL context is made with the first task, not at start: the worker
    // starts with the application, while the loading thread makes its own
    // context and loads, and its first task (a backdrop) comes after loading,
    // when the loading thread's context is free to be taken over.
    ThreadContext* context = nullptr;
    std::unique_lock<std::mutex> lock(mTaskMutex);
    for (;;) {
        mWakeCondition.wait(lock, [this] { return mTask != nullptr || mQuit; });
        if (mQuit) break;
        Task task = mTask;
        void* argument = mTaskArgument;
        // The task runs with the mutex released so that WaitForTask callers
        // simply sleep on the condition until it is cleared.
        lock.unlock();
        RunTask(task, argument, context);
        lock.lock();
        mTask = nullptr;
        mTaskArgument = nullptr;
        mDoneCondition.notify_all();
    }
    lock.unlock();
    DestroyThreadContext(context);
}

} // namespace Nuzo
