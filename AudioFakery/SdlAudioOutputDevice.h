#pragma once
// The real sound output: one SDL audio device in float stereo at 44.1 kHz.
// Its callback runs the render cycle of every attached source. Opened on the
// first Attach and closed with the object. Tests run it on SDL's dummy
// driver (SDL_AUDIODRIVER=dummy), which calls back at the real pace.

#include "AudioFakery/AudioOutputDevice.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Nuzo {

class SdlAudioOutputDevice : public AudioOutputDevice {
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr uint32_t kFramesPerCallback = 1024;

    SdlAudioOutputDevice() = default;
    ~SdlAudioOutputDevice() override;

    double SampleRate() const override { return mSampleRate; }
    uint32_t MaxFramesPerRender() const override { return kFramesPerCallback * 4; }
    void LockRender() override;
    void UnlockRender() override;

protected:
    OSStatus OpenOutput() override;

private:
    static void Callback(void* context, uint8_t* stream, int length);

    std::mutex mOpenMutex;
    std::atomic<uint32_t> mDevice{0};
    bool mSubsystemStarted = false;
    double mSampleRate = kSampleRate;
};

} // namespace Nuzo
