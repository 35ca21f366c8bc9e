/*
 * Compares the random generator with std::mt19937, with its own output under other seeds, and with
 * copies restored from its state. Two generators are advanced in step, so one extra or missing
 * draw shows up as a mismatch. State travels as a string: Serialize writes it and the string form
 * of SRand takes it back.
 */
#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>
#include <random>

using Nuzo::MTRand;

TEST(MTRand, MatchesStandardMersenneTwisterLow31Bits) {
    for (uint32_t seed : {1u, 4357u, 5489u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        MTRand ours(seed);
        std::mt19937 reference(seed);
        // The reference gives 32 bits, hence the mask to 31. 10000 draws pass through many
        // regenerations of the 624-word state.
        for (int i = 0; i < 10000; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << "draw " << i;
    }
}

TEST(MTRand, ZeroAndDefaultSeedBehaveAs4357) {
    MTRand byDefault, byZero(0), byString, explicitSeed(4357);
    byString.SRand(std::string());
    for (int i = 0; i < 1000; ++i) {
        uint32_t expected = explicitSeed.Next();
        ASSERT_EQ(byDefault.Next(), expected);
        ASSERT_EQ(byZero.Next(), expected);
        ASSERT_EQ(byString.Next(), expected);
    }
}

TEST(MTRand, RangeIsModuloOfTheOutput) {
    MTRand a(77), b(77);
    for (int i = 0; i < 1000; ++i) {
        uint32_t value = a.Next(100);
        // One ranged draw must use up exactly one output, or the twins drift apart.
        ASSERT_EQ(value, b.Next() % 100);
        ASSERT_LT(value, 100u);
    }
    EXPECT_EQ(a.Next(0), 0u);
}

TEST(MTRand, StateBlobLayout) {
    std::string blob = MTRand().Serialize();
    ASSERT_EQ(blob.size(), 2500u);
    // Little-endian words: 0x0270 is index 624, 0x1105 is seed 4357. The size is 4 + 624 * 4 =
    // 2500.
    const unsigned char expected[] = {0x70, 0x02, 0x00, 0x00, 0x05, 0x11, 0x00, 0x00};
    for (size_t i = 0; i < sizeof(expected); ++i) EXPECT_EQ(static_cast<unsigned char>(blob[i]), expected[i]) << i;
}

TEST(MTRand, RestoredStateContinuesTheSequence) {
    // 623, 624 and 625 straddle the point where the state is used up and regenerated.
    for (int drawsBefore : {0, 1, 623, 624, 625, 5000}) {
        SCOPED_TRACE(drawsBefore);
        MTRand original(12345);
        for (int i = 0; i < drawsBefore; ++i) original.Next();
        MTRand copy(999);
        copy.SRand(original.Serialize());
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(copy.Next(), original.Next());
    }
}

TEST(MTRand, DamagedIndexInBlobRegeneratesInsteadOfReadingOutside) {
    MTRand original(42);
    for (int i = 0; i < 10; ++i) original.Next();
    for (uint32_t badIndex : {625u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(badIndex);
        std::string blob = original.Serialize();
        for (int i = 0; i < 4; ++i) blob[i] = static_cast<char>((badIndex >> (8 * i)) & 0xFF);
        MTRand damaged, expected;
        damaged.SRand(blob);
        blob[0] = 0x70; blob[1] = 0x02; blob[2] = 0; blob[3] = 0; // the same state with index 624
        expected.SRand(blob);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(damaged.Next(), expected.Next());
    }
}

TEST(MTRand, WrongBlobLengthSeedsWithDefault) {
    MTRand fromShort, reference;
    // One byte short of the 2500 that a state takes.
    fromShort.SRand(std::string(2499, '\x01'));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fromShort.Next(), reference.Next());
}
