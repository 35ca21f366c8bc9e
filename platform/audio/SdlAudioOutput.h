#pragma once
// The sound output on one SDL audio device in float stereo; SDL converts to
// whatever the hardware takes. Its callback pulls the audio layer's render
// callback. Installed as the audio layer's output port for as long as it
// lives (SDL's dummy driver, SDL_AUDIODRIVER=dummy, where there is no sound
// card: it calls back at the real pace).

#include "AudioFakery/AudioOutputPort.h"

#include <cstdint>

namespace Nuzo {

class SdlAudioOutput : public AudioOutputPort {
public:
    SdlAudioOutput() = default;
    // Uninstalls itself if installed, then closes the device.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Becomes the port of the default output.
    void Install();
    void Uninstall();

    bool Open(const AudioOutputFormat& format, RenderCallback callback, void* context) override;
    void Lock() override;
    void Unlock() override;
    void Close() override;

private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    uint32_t mDevice = 0;
    bool mSubsystemStarted = false;
    RenderCallback mRender = nullptr;
    void* mRenderContext = nullptr;
};

} // namespace Nuzo
