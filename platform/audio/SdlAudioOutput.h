#pragma once
// The sound output on one SDL audio device in float stereo; SDL converts to
// whatever the hardware takes. Its callback pulls the audio layer's render
// callback. Installed as the audio layer's output port for as long as it
// lives.
//
// It opens the first of SDL's sound systems that gives a device (the one
// SDL_AUDIODRIVER names, if set), leaving out ALSA when the machine has no
// sound card, where it could only fail with a screenful of errors. Without
// any it says so in one log line and plays on SDL's dummy driver, which
// calls back at the real pace and sounds nothing.

#include "AudioFakery/AudioOutputPort.h"

#include <cstdint>

struct SDL_AudioSpec;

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

    // Starts a device of the named SDL sound system; false when it gives none.
    bool OpenOn(const char* driver, const SDL_AudioSpec& wanted);

    uint32_t mDevice = 0;
    bool mDriverStarted = false;
    RenderCallback mRender = nullptr;
    void* mRenderContext = nullptr;
};

} // namespace Nuzo
