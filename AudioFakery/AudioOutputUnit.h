#pragma once
// The output unit of the effects graph: attached to the output device while
// started, it pulls its input (the mixer) once per render cycle, applies its
// volume and calls the render notifications before and after the cycle.

#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/AudioTypes.h"

#include <atomic>
#include <vector>

namespace Nuzo {

class MixerUnit;

constexpr uint32_t kHALOutputParam_Volume = 14;

using AURenderNotifyProc = OSStatus (*)(void* context, uint32_t actionFlags);

class AudioOutputUnit final : private AudioRenderSource {
public:
    explicit AudioOutputUnit(AudioOutputDevice& device);
    ~AudioOutputUnit();
    AudioOutputUnit(const AudioOutputUnit&) = delete;
    AudioOutputUnit& operator=(const AudioOutputUnit&) = delete;

    OSStatus SetInput(MixerUnit* mixer);
    OSStatus SetRenderNotify(AURenderNotifyProc proc, void* context);
    OSStatus Initialize();
    OSStatus Uninitialize();
    OSStatus Start();
    OSStatus Stop();
    bool IsRunning() const { return mRunning.load(); }

    OSStatus SetVolume(float volume);
    float Volume() const { return mVolume.load(); }

    AudioOutputDevice& Device() { return mDevice; }

private:
    void RenderAdd(float* out, uint32_t frames) override;

    AudioOutputDevice& mDevice;
    MixerUnit* mMixer = nullptr;
    AURenderNotifyProc mNotify = nullptr;
    void* mNotifyContext = nullptr;
    bool mInitialized = false;
    std::atomic<bool> mRunning{false};
    std::atomic<float> mVolume{1.0f};
    std::vector<float> mMix;
};

} // namespace Nuzo
