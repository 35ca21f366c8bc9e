#pragma once
// The real sound output: float stereo at 44.1 kHz through the installed
// platform port (AudioOutputPort.h), opened on the first Attach and closed
// when the port is uninstalled or the object ends. The port's callback runs
// the render cycle of every attached source. Tests run it on SDL's dummy
// driver (SDL_AUDIODRIVER=dummy), which calls back at the real pace.

#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/AudioOutputPort.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Nuzo {

class PortAudioOutputDevice : public AudioOutputDevice {
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr uint32_t kFramesPerCallback = 1024;

    PortAudioOutputDevice() = default;
    ~PortAudioOutputDevice() override;

    double SampleRate() const override { return kSampleRate; }
    uint32_t MaxFramesPerRender() const override { return kFramesPerCallback * 4; }
    void LockRender() override;
    void UnlockRender() override;

    // The port the next opening uses; an output running on another port is
    // closed first.
    void SelectPort(AudioOutputPort* port);
    AudioOutputPort* SelectedPort() const { return mSelectedPort; }

protected:
    OSStatus OpenOutput() override;

private:
    static void Render(void* context, float* out, uint32_t frames);
    void CloseLocked();

    std::mutex mOpenMutex;
    AudioOutputPort* mSelectedPort = nullptr;
    // The port the output runs on; null while closed.
    std::atomic<AudioOutputPort*> mOpenPort{nullptr};
};

} // namespace Nuzo
