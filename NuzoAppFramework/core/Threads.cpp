/*
 * Maps a relative priority scale to scheduler numbers and starts detached threads. Both paths
 * capture the starting priorities first, since the scale is built around them.
 */
#include "NuzoAppFramework/core/Threads.h"

#include <algorithm>
#include <sched.h>

namespace Nuzo {

// Negative means not captured yet; CapturePriorities tests this field alone.
int CSimpleThread::sInitialPriority = -1;
int CSimpleThread::sMinPriority = -1;
int CSimpleThread::sMaxPriority = -1;

void CSimpleThread::CapturePriorities() {
    if (sInitialPriority >= 0) return;
    int policy = 0;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    sInitialPriority = param.sched_priority;
    sMinPriority = sched_get_priority_min(policy);
    sMaxPriority = sched_get_priority_max(policy);
}

// With 1, 31 and 47 as minimum, initial and maximum, 0.5 gives 16 and 1.5 gives 39. Values below 0
// or above 2 are clamped.
int CSimpleThread::MapPriority(float priority, int minPriority, int initialPriority, int maxPriority) {
    float value;
    if (priority < 1.0f) {
        float p = std::max(priority, 0.0f);
        value = static_cast<float>(minPriority) + static_cast<float>(initialPriority - minPriority) * p;
    } else {
        float t = std::min(priority - 1.0f, 1.0f);
        value = static_cast<float>(initialPriority) + static_cast<float>(maxPriority - initialPriority) * t;
    }
    return static_cast<int>(value);
}

void CSimpleThread::SetPriority(float priority) {
    // Must come before the change below, or the changed priority could be recorded as the initial
    // one.
    CapturePriorities();
    int policy = 0;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    param.sched_priority = MapPriority(priority, sMinPriority, sInitialPriority, sMaxPriority);
    pthread_setschedparam(pthread_self(), policy, &param);
}

CDetachedThread::CDetachedThread(void (*func)(void*), void* arg, float /*priority*/)
    : mFunction(func), mArgument(arg) {
    pthread_mutex_init(&mEventMutex, nullptr);
    pthread_cond_init(&mEventCondition, nullptr);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    CSimpleThread::CapturePriorities();
    // The body has the signature of a C callback taking one pointer; adapt it
    // to a pthread start routine through a small heap record.
    struct Start {
        void (*function)(void*);
        void* argument;
    };
    // On the heap, because the constructor may return and the object be destroyed before the new
    // thread reads it.
    auto* start = new Start{mFunction, mArgument};
    auto trampoline = [](void* raw) -> void* {
        Start* s = static_cast<Start*>(raw);
        void (*function)(void*) = s->function;
        void* argument = s->argument;
        // Freed before the call, so the record does not stay allocated while the function runs.
        delete s;
        function(argument);
        return nullptr;
    };
    mStarted = pthread_create(&mThread, &attr, trampoline, start) == 0;
    // The thread owns the record only if it was created; otherwise it is freed here.
    if (!mStarted) delete start;
    pthread_attr_destroy(&attr);
}

// Does not wait for the thread: it is detached and cannot be joined, so whatever arg points to
// must outlive the function's use of it.
CDetachedThread::~CDetachedThread() {
    pthread_cond_destroy(&mEventCondition);
    pthread_mutex_destroy(&mEventMutex);
}

} // namespace Nuzo
