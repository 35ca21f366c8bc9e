#pragma once
// Recursive lock over a POSIX mutex. The thread that holds it may lock it
// again and must unlock it as often. Code locks and unlocks the mutex field
// directly; CritSectLock is a scoped convenience for the same two calls.

#include <pthread.h>

namespace Nuzo {

class CritSect {
public:
    CritSect();
    ~CritSect();
    CritSect(const CritSect&) = delete;
    CritSect& operator=(const CritSect&) = delete;

    void Lock() { pthread_mutex_lock(&mCriticalSection); }
    void Unlock() { pthread_mutex_unlock(&mCriticalSection); }
    bool TryLock() { return pthread_mutex_trylock(&mCriticalSection) == 0; }

    pthread_mutex_t mCriticalSection;
};

// Holds a CritSect for the lifetime of the object.
class CritSectLock {
public:
    explicit CritSectLock(CritSect& crit) : mCrit(crit) { mCrit.Lock(); }
    ~CritSectLock() { mCrit.Unlock(); }
    CritSectLock(const CritSectLock&) = delete;
    CritSectLock& operator=(const CritSectLock&) = delete;

private:
    CritSect& mCrit;
};

} // namespace Nuzo
