#pragma once
// The address-space limit README gives for two cores, for the tests that run
// the real program under it (held to two cores, which makes that figure the
// one the program checks).

#include <cstdint>

namespace ZrTest {

inline constexpr uint64_t kTwoCoresMiB = 1072;

} // namespace ZrTest
