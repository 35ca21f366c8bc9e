#pragma once
// Fire-and-forget threads and the calling thread's scheduling priority.

#include <pthread.h>

namespace Nuzo {

class CSimpleThread {
public:
    // Sets the CALLING thread's priority on a scale where 0 is the policy's
    // minimum, 1 the priority the program started with and 2 or more the
    // maximum, interpolating linearly in between.
    static void SetPriority(float priority);

    // Maps a priority on that scale to the scheduler's number, given the
    // minimum, initial and maximum priorities (truncated toward zero).
    static int MapPriority(float priority, int minPriority, int initialPriority, int maxPriority);

    static int sInitialPriority;
    static int sMinPriority;
    static int sMaxPriority;

private:
    // Captures the initial, minimum and maximum priorities once.
    static void CapturePriorities();
    friend class CDetachedThread;
};

// Starts a detached thread running func(arg). The object may be destroyed at
// once; the thread runs on. Started() tells whether the thread was created.
class CDetachedThread {
public:
    CDetachedThread(void (*func)(void*), void* arg, float priority = 1.0f);
    ~CDetachedThread();
    CDetachedThread(const CDetachedThread&) = delete;
    CDetachedThread& operator=(const CDetachedThread&) = delete;

    bool Started() const { return mStarted; }

private:
    pthread_t mThread{};
    pthread_mutex_t mEventMutex;
    pthread_cond_t mEventCondition;
    void (*mFunction)(void*);
    void* mArgument;
    bool mStarted = false;
};

} // namespace Nuzo
