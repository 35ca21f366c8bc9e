#pragma once
// A spin lock on std::atomic_flag. The audio render thread only ever tries
// it, so it never waits for the main thread; the main thread may spin.

#include <atomic>
#include <thread>

namespace Nuzo {

class SpinLock {
public:
    bool TryLock() { return !mFlag.test_and_set(std::memory_order_acquire); }
    void Lock()
    {
        while (!TryLock()) {
            while (mFlag.test(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void Unlock() { mFlag.clear(std::memory_order_release); }
    bool IsLocked() const { return mFlag.test(std::memory_order_relaxed); }

private:
    std::atomic_flag mFlag;
};

// Holds a SpinLock for the lifetime of the object.
class SpinLockGuard {
public:
    explicit SpinLockGuard(SpinLock& lock) : mLock(lock) { mLock.Lock(); }
    ~SpinLockGuard() { mLock.Unlock(); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;

private:
    SpinLock& mLock;
};

} // namespace Nuzo
