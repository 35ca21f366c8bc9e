#include "Common/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace NuzoCommon {

void ContractBroken(const char* condition, const char* message, const char* file, int line) {
    // The logger may be the part whose contract broke: the report goes
    // straight to standard error before the program stops.
    std::fprintf(stderr, "%s:%d: contract broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace NuzoCommon
