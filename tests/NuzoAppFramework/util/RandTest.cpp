#include "NuzoAppFramework/util/Rand.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

namespace {

// Every run draws the same sequence: the shared generator is the default-
// seeded one and nothing seeds it again.
TEST(Rand, DrawsTheDefaultSeededSequenceIn31Bits) {
    Nuzo::MTRand reference;
    Nuzo::gCommonMTRand.SRand(Nuzo::MTRand::kDefaultSeed);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t value = Nuzo::Rand();
        EXPECT_EQ(value, reference.Next());
        EXPECT_LT(value, 0x80000000u);
    }
}

} // namespace
