#pragma once
// The shared random number for what is cosmetic. Its generator starts from
// the default seed and is never seeded again, so every run draws the same
// sequence. Game-relevant choices use a board's own MTRand instead.

#include <cstdint>

namespace Nuzo {

// The next output of gCommonMTRand, 0 to 2^31 - 1. One thread at a time.
uint32_t Rand();

} // namespace Nuzo
