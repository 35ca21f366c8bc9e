#pragma once
// An output that renders only when Render is called, on the caller's thread:
// the render cycle of the real device, without a device. Tests drive the
// effects mixer and the music queue through it and read the mix back.

#include "AudioFakery/AudioOutputDevice.h"

#include <mutex>
#include <vector>

namespace Nuzo {

class ManualAudioOutputDevice : public AudioOutputDevice {
public:
    explicit ManualAudioOutputDevice(double sampleRate = 44100.0, uint32_t maxFramesPerRender = 4096);

    double SampleRate() const override { return mSampleRate; }
    uint32_t MaxFramesPerRender() const override { return mMaxFrames; }
    void LockRender() override { mRenderMutex.lock(); }
    void UnlockRender() override { mRenderMutex.unlock(); }

    // Runs one render cycle of `frames` frames (at most MaxFramesPerRender)
    // and returns the interleaved stereo mix.
    std::vector<float> Render(uint32_t frames);

protected:
    OSStatus OpenOutput() override { return kAudioNoErr; }

private:
    double mSampleRate;
    uint32_t mMaxFrames;
    std::recursive_mutex mRenderMutex;
};

} // namespace Nuzo
