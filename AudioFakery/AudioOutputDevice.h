#pragma once
// The one sound output of the process and the sources that render into it.
// Sources (the effects mixer's output unit, music queues, the tracker
// backend) attach while they run; every render cycle zeroes the block and
// lets each attached source add its float stereo frames.
//
// Two devices exist: PortAudioOutputDevice, the real output through the
// platform's port (SDL's dummy driver where there is no sound card), and
// ManualAudioOutputDevice, which renders only when asked, so tests can check
// the mix sample by sample.

#include "AudioFakery/AudioTypes.h"

#include <array>
#include <cstdint>

namespace Nuzo {

class AudioRenderSource {
public:
    // Adds `frames` interleaved stereo frames to out. Render thread.
    virtual void RenderAdd(float* out, uint32_t frames) = 0;

protected:
    ~AudioRenderSource() = default;
};

class AudioOutputDevice {
public:
    static constexpr uint32_t kMaxSources = 16;

    virtual ~AudioOutputDevice() = default;
    virtual double SampleRate() const = 0;
    virtual uint32_t MaxFramesPerRender() const = 0;

    // Adds a source to the render cycle, opening the output if needed. Not
    // from the render thread.
    OSStatus Attach(AudioRenderSource* source);
    // Removes a source; once it returns, no render cycle is inside it.
    void Detach(AudioRenderSource* source);
    bool IsAttached(const AudioRenderSource* source);

    // While held, no render cycle runs. Recursive; not from the render thread.
    virtual void LockRender() = 0;
    virtual void UnlockRender() = 0;

    // The process's real output, opened on first use through the installed
    // platform port (SetAudioOutputPort).
    static AudioOutputDevice& Default();

protected:
    virtual OSStatus OpenOutput() = 0;
    // Zeroes out and mixes every attached source. Called with render locked
    // (or from the device's own callback, which the lock excludes).
    void MixSources(float* out, uint32_t frames);

private:
    std::array<AudioRenderSource*, kMaxSources> mSources{};
    uint32_t mSourceCount = 0;
};

// Holds a device's render lock for the lifetime of the object.
class RenderExclusion {
public:
    explicit RenderExclusion(AudioOutputDevice& device) : mDevice(device) { mDevice.LockRender(); }
    ~RenderExclusion() { mDevice.UnlockRender(); }
    RenderExclusion(const RenderExclusion&) = delete;
    RenderExclusion& operator=(const RenderExclusion&) = delete;

private:
    AudioOutputDevice& mDevice;
};

} // namespace Nuzo
