/*
 * Sets up the mutex as recursive; a default one could deadlock when its holder locks again.
 */
#include "NuzoAppFramework/core/CritSect.h"

namespace Nuzo {

CritSect::CritSect() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mCriticalSection, &attr);
    pthread_mutexattr_destroy(&attr);
}

// Must not run while the lock is held.
CritSect::~CritSect() { pthread_mutex_destroy(&mCriticalSection); }

} // namespace Nuzo
