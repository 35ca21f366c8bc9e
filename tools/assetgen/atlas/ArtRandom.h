#pragma once
// A small fixed-seed generator for the art, so every run scatters the same
// streaks, stars and motes.

#include <cstdint>

namespace AssetGen {

class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : mState(seed) {}
    // The next value in [0, 1).
    double Next() {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) / 16777216.0;
    }

private:
    std::uint32_t mState;
};

} // namespace AssetGen
