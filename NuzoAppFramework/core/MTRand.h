#pragma once
// Mersenne Twister MT19937 with 31-bit outputs. Every game board owns one, and
// a saved game stores its exact state as a 2500-byte blob (see Serialize), so
// the seeding, the output rule and the blob layout are part of the save format.

#include <cstdint>
#include <string>

namespace Nuzo {

class MTRand {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t kDefaultSeed = 4357;
    static constexpr size_t kStateBlobSize = 4 + N * 4;

    MTRand();
    explicit MTRand(uint32_t seed);

    // Seeds with the value; 0 means the default seed.
    void SRand(uint32_t seed);
    // Restores a state blob of exactly kStateBlobSize bytes; any other length
    // seeds with the default seed.
    void SRand(const std::string& state);
    // The state blob: mti then mt[0..623], each 32-bit little-endian.
    std::string Serialize() const;

    // Next output, 0 to 2^31 - 1.
    uint32_t Next();
    // Next output modulo range (no rejection of the uneven tail); 0 for a
    // range of 0.
    uint32_t Next(uint32_t range);

private:
    uint32_t NextNoAssert();
    void Regenerate();

    uint32_t mt[N];
    int32_t mti;
};

// The shared generator behind Rand(): default seed, for what is cosmetic.
extern MTRand gCommonMTRand;

} // namespace Nuzo
