#pragma once
// The address-space limit README gives for two cores, for the tests that run
// the real program under it, and the confinement to two cores that makes
// that figure the one the program checks.

#include <sched.h>

#include <cstdint>

namespace ZrTest {

inline constexpr uint64_t kTwoCoresMiB = 1072;

// Confines the calling process to the first two cores it may use.
inline bool KeepTwoCores() {
    cpu_set_t allowed, kept;
    CPU_ZERO(&kept);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&kept) < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &kept);
    return sched_setaffinity(0, sizeof kept, &kept) == 0;
}

} // namespace ZrTest
