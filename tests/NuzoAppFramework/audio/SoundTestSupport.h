#pragma once
// Measurements on interleaved stereo output for the audio tests.

#include <cmath>
#include <cstddef>
#include <vector>

namespace ZrTest {

// The sample rate the sound tests play at.
inline constexpr double kRate = 44100.0;

// Root mean square of one side (0 left, 1 right) over frames [first, end).
inline double SideRms(const std::vector<float>& stereo, int side, size_t first, size_t end)
{
    double sum = 0.0;
    for (size_t i = first; i < end; ++i)
        sum += double(stereo[2 * i + side]) * stereo[2 * i + side];
    return end > first ? std::sqrt(sum / double(end - first)) : 0.0;
}

// Sign changes of one side from negative to non-negative.
inline int RisingZeroCrossings(const std::vector<float>& stereo, int side)
{
    int count = 0;
    for (size_t i = 1; i < stereo.size() / 2; ++i)
        count += (stereo[2 * (i - 1) + side] < 0.0f && stereo[2 * i + side] >= 0.0f) ? 1 : 0;
    return count;
}

inline bool IsSilent(const std::vector<float>& stereo)
{
    for (float sample : stereo) {
        if (sample != 0.0f)
            return false;
    }
    return true;
}

} // namespace ZrTest
