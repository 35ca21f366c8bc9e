#pragma once
// Linear-interpolation resampler over stereo frames. Each output frame lies
// `step` input frames after the previous one, so a step of 1 copies the
// input exactly. Input comes from a fetch function; when it has nothing, the
// resampler stops and resumes where it was on the next call, losing nothing.

#include "AudioFakery/PcmFrameReader.h"

#include <cstdint>

namespace Nuzo {

class FrameResampler {
public:
    void SetStep(double step) { mStep = step; }
    double Step() const { return mStep; }
    void Reset();

    // Writes up to `frames` interleaved stereo frames to out; returns how many.
    // fetch(StereoFrame&) returns false when no input frame is available.
    template <typename Fetch>
    uint32_t Produce(float* out, uint32_t frames, Fetch&& fetch)
    {
        uint32_t written = 0;
        while (written < frames) {
            if (!mHavePrevious) {
                if (!fetch(mPrevious))
                    break;
                mHavePrevious = true;
            }
            while (mPosition >= 1.0) {
                if (!mHaveNext && !(mHaveNext = fetch(mNext)))
                    return written;
                mPrevious = mNext;
                mHaveNext = false;
                mPosition -= 1.0;
            }
            if (mPosition > 0.0 && !mHaveNext && !(mHaveNext = fetch(mNext)))
                break;
            float weight = float(mPosition);
            out[2 * written] = mPosition > 0.0 ? mPrevious.left + (mNext.left - mPrevious.left) * weight
                                               : mPrevious.left;
            out[2 * written + 1] = mPosition > 0.0
                                       ? mPrevious.right + (mNext.right - mPrevious.right) * weight
                                       : mPrevious.right;
            ++written;
            mPosition += mStep;
        }
        return written;
    }

private:
    double mStep = 1.0;
    double mPosition = 0.0;
    StereoFrame mPrevious;
    StereoFrame mNext;
    bool mHavePrevious = false;
    bool mHaveNext = false;
};

} // namespace Nuzo
