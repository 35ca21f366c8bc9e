/*
 * Each draw advances the shared gCommonMTRand, so callers influence one another's numbers.
 */
#include "NuzoAppFramework/util/Rand.h"

#include "NuzoAppFramework/core/MTRand.h"

namespace Nuzo {

uint32_t Rand() { return gCommonMTRand.Next(); }

} // namespace Nuzo
