/*
 * Estimates the address space a start needs from its core and renderer thread counts and judges a
 * limit against it. CheckThisProcessAddressSpace collects the process's own figures and passes
 * them to CheckAddressSpace, which works from its arguments alone.
 */
#include "platform/main/AddressSpaceCheck.h"

#include "NuzoAppFramework/images/ImageDecodePool.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

namespace Nuzo {

namespace {
constexpr uint64_t kMiB = uint64_t{1} << 20;

std::string Count(int count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}
} // namespace

int RendererThreadCount(int cores, const char* lpNumThreads) {
    // The renderer keeps the count unsigned: a negative value wraps to a
    // large one, which the cap then limits.
    unsigned threads = cores > 1 ? static_cast<unsigned>(cores) : 0;
    if (lpNumThreads != nullptr) {
        char* end = nullptr;
        const long asked = std::strtol(lpNumThreads, &end, 0);
        if (end != lpNumThreads) threads = static_cast<unsigned>(asked);
    }
    // The cap is applied while the count is still unsigned: -1 has wrapped to the largest value
    // and gives 32, where a signed minimum would keep -1.
    return static_cast<int>(std::min(threads, static_cast<unsigned>(kRendererThreadCap)));
}

// For 4 cores and 4 renderer threads: 640 + 4 * 72 + 4 * 144 = 1504 MiB.
uint64_t StartAddressSpaceMiB(int cores, int rendererThreads) {
    return kStartAddressSpaceBaseMiB + kAddressSpacePerDecoderMiB * static_cast<uint64_t>(std::max(1, cores)) +
           kAddressSpacePerRendererThreadMiB * static_cast<uint64_t>(std::max(0, rendererThreads));
}

AddressSpaceVerdict CheckAddressSpace(uint64_t limitBytes, int cores, int rendererThreads) {
    cores = std::max(1, cores);
    const uint64_t needed = StartAddressSpaceMiB(cores, rendererThreads);
    // The division rounds down, so a limit a fraction of a MiB short of the need counts as below
    // it.
    if (limitBytes / kMiB >= needed) return {};
    const std::string shortfall = "the address-space limit (ulimit -v) of " + std::to_string(limitBytes / kMiB) +
                                  " MiB is below the " + std::to_string(needed) + " MiB the game needs on " +
                                  Count(cores, "core") + " with " + Count(rendererThreads, "renderer thread");
    // At most one of the two strings is filled: 8 cores give a refusal, 9 a warning.
    if (cores <= kAddressSpaceMeasuredCores) return {shortfall, {}};
    return {{}, shortfall + ", a figure measured up to " + std::to_string(kAddressSpaceMeasuredCores) +
                    " cores and extrapolated beyond: starting all the same"};
}

AddressSpaceVerdict CheckThisProcessAddressSpace() {
    rlimit limit{};
    // A limit that cannot be read is treated like no limit, and the start goes ahead.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return {};
    const int cores = ImageDecodePool::CoreCount();
    return CheckAddressSpace(static_cast<uint64_t>(limit.rlim_cur), cores,
                             RendererThreadCount(cores, std::getenv("LP_NUM_THREADS")));
}

} // namespace Nuzo
