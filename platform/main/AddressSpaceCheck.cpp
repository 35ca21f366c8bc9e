#include "platform/main/AddressSpaceCheck.h"

#include "NuzoAppFramework/images/ImageDecodePool.h"

#include <sys/resource.h>

#include <algorithm>

namespace Nuzo {

namespace {
constexpr uint64_t kMiB = uint64_t{1} << 20;
} // namespace

uint64_t StartAddressSpaceMiB(int cores) {
    return kStartAddressSpaceBaseMiB + kStartAddressSpacePerCoreMiB * static_cast<uint64_t>(std::max(1, cores));
}

std::string AddressSpaceShortfall(uint64_t limitBytes, int cores) {
    const uint64_t needed = StartAddressSpaceMiB(cores);
    if (limitBytes / kMiB >= needed) return {};
    return "the address-space limit (ulimit -v) of " + std::to_string(limitBytes / kMiB) + " MiB is below the " +
           std::to_string(needed) + " MiB the game needs on " + std::to_string(std::max(1, cores)) +
           (cores > 1 ? " cores" : " core");
}

std::string ThisProcessAddressSpaceShortfall() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return {};
    return AddressSpaceShortfall(static_cast<uint64_t>(limit.rlim_cur), ImageDecodePool::CoreCount());
}

} // namespace Nuzo
