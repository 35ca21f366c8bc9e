/*
 * Reads std::chrono::steady_clock, which does not run backwards, as seconds in a double.
 */
#include "NuzoAppFramework/app/AppClock.h"

#include <chrono>

namespace Nuzo {

double SteadyAppClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace Nuzo
