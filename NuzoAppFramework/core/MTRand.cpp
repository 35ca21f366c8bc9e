/*
 * Seeds, steps, saves and restores the generator. Draws take words from mt in order, and once mti
 * reaches N the whole array is rebuilt and mti returns to 0. Seeding leaves mti at N, so the first
 * draw does the first rebuild.
 */
#include "NuzoAppFramework/core/MTRand.h"

namespace Nuzo {

// Initialisers of globals in other files should not draw from it, as the order between files is
// not fixed.
MTRand gCommonMTRand;

namespace {
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

void PutLE32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetLE32(const std::string& in, size_t offset) {
    uint32_t v = 0;
    // The inner cast stops a negative char from being sign-extended over the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[offset + i])) << (8 * i);
    return v;
}
} // namespace

MTRand::MTRand() { SRand(kDefaultSeed); }

MTRand::MTRand(uint32_t seed) { SRand(seed); }

void MTRand::SRand(uint32_t seed) {
    if (seed == 0) seed = kDefaultSeed;
    mt[0] = seed;
    for (int i = 1; i < N; ++i)
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    mti = N;
}

void MTRand::SRand(const std::string& state) {
    if (state.size() != kStateBlobSize) {
        SRand(kDefaultSeed);
        return;
    }
    mti = static_cast<int32_t>(GetLE32(state, 0));
    for (int i = 0; i < N; ++i) mt[i] = GetLE32(state, 4 + 4 * static_cast<size_t>(i));
    // A damaged blob must not index outside the state: regenerate instead.
    if (mti < 0 || mti > N) mti = N;
}

std::string MTRand::Serialize() const {
    std::string out;
    out.reserve(kStateBlobSize);
    PutLE32(out, static_cast<uint32_t>(mti));
    for (int i = 0; i < N; ++i) PutLE32(out, mt[i]);
    return out;
}

void MTRand::Regenerate() {
    static const uint32_t mag01[2] = {0, kMatrixA};
    for (int k = 0; k < N; ++k) {
        uint32_t y = (mt[k] & kUpperMask) | (mt[(k + 1) % N] & kLowerMask);
        // Works in place and in ascending order: from k = 227 on, (k + M) % N wraps to 0 and up,
        // words already rebuilt in this pass.
        mt[k] = mt[(k + M) % N] ^ (y >> 1) ^ mag01[y & 1];
    }
    mti = 0;
}

uint32_t MTRand::NextNoAssert() {
    if (mti >= N) Regenerate();
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & kLowerMask;
}

uint32_t MTRand::Next() { return NextNoAssert(); }

uint32_t MTRand::Next(uint32_t range) {
    // Drawn before range is tested, so a range of 0 still advances the state.
    uint32_t value = NextNoAssert();
    return range == 0 ? 0 : value % range;
}

} // namespace Nuzo
