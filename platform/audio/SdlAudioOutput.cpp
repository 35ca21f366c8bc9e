#include "platform/audio/SdlAudioOutput.h"

#include "Common/Diagnostics.h"

#include <SDL.h>

namespace Nuzo {

SdlAudioOutput::~SdlAudioOutput() {
    Uninstall();
    Close();
    if (mSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Install() { SetAudioOutputPort(this); }

void SdlAudioOutput::Uninstall() {
    if (GetAudioOutputPort() == this) SetAudioOutputPort(nullptr);
}

bool SdlAudioOutput::Open(const AudioOutputFormat& format, RenderCallback callback, void* context) {
    if (mDevice != 0) return true;
    if (!mSubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            NuzoCommon::PrintDiagnostic("SDL audio start failed: %s\n", SDL_GetError());
            return false;
        }
        mSubsystemStarted = true;
    }
    // Set before the device starts: its thread reads them from the first call.
    mRender = callback;
    mRenderContext = context;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format.sampleRate);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(format.framesPerCallback);
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No change allowed: SDL converts, so the callback always sees the
    // format asked for.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0) {
        NuzoCommon::PrintDiagnostic("SDL audio device could not be opened: %s\n", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void SdlAudioOutput::Lock() {
    if (mDevice != 0) SDL_LockAudioDevice(mDevice);
}

void SdlAudioOutput::Unlock() {
    if (mDevice != 0) SDL_UnlockAudioDevice(mDevice);
}

void SdlAudioOutput::Close() {
    if (mDevice == 0) return;
    // Waits for a running callback to return.
    SDL_CloseAudioDevice(mDevice);
    mDevice = 0;
}

void SdlAudioOutput::Callback(void* userdata, uint8_t* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(userdata);
    output->mRender(output->mRenderContext, reinterpret_cast<float*>(stream),
                    static_cast<uint32_t>(length) / (2 * sizeof(float)));
}

} // namespace Nuzo
