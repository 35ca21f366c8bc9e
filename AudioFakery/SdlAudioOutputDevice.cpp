/*
 * Opens an SDL playback device on demand and fills its buffers by mixing the attached sources
 * inside SDL's audio callback. A nonzero device id means open: OpenOutput then returns at once,
 * while before that LockRender and UnlockRender do nothing. The lock is SDL's own device lock,
 * which keeps the callback from running while it is held.
 */
#include "AudioFakery/SdlAudioOutputDevice.h"

#include <SDL.h>
#include <cstdio>

namespace Nuzo {

SdlAudioOutputDevice::~SdlAudioOutputDevice()
{
    // Closed before the subsystem quits, so that no callback still runs on this object.
    if (mDevice != 0)
        SDL_CloseAudioDevice(mDevice);
    if (mSubsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

OSStatus SdlAudioOutputDevice::OpenOutput()
{
    std::lock_guard<std::mutex> guard(mOpenMutex);
    if (mDevice != 0)
        return kAudioNoErr;
    if (!mSubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::printf("SDL audio start failed: %s\n", SDL_GetError());
            return kAudioDeviceUnavailableErr;
        }
        // Kept apart from the device id, so a retry after a failed open does not start the
        // subsystem again against the destructor's single quit.
        mSubsystemStarted = true;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = int(kSampleRate);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &SdlAudioOutputDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // SDL converts to whatever the hardware takes; the callback always sees
    // float stereo at 44.1 kHz.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0) {
        std::printf("SDL audio device could not be opened: %s\n", SDL_GetError());
        return kAudioDeviceUnavailableErr;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return kAudioNoErr;
}

void SdlAudioOutputDevice::LockRender()
{
    if (mDevice != 0)
        SDL_LockAudioDevice(mDevice);
}

void SdlAudioOutputDevice::UnlockRender()
{
    if (mDevice != 0)
        SDL_UnlockAudioDevice(mDevice);
}

void SdlAudioOutputDevice::Callback(void* context, uint8_t* stream, int length)
{
    auto* device = static_cast<SdlAudioOutputDevice*>(context);
    auto* out = reinterpret_cast<float*>(stream);
    // The length counts bytes, eight per stereo frame: 8192 bytes are 1024 frames.
    uint32_t frames = uint32_t(length) / (2 * sizeof(float));
    // Render in slices no source has to be ready for more than.
    while (frames > 0) {
        // 2500 frames are mixed as 1024, 1024 and 452.
        uint32_t slice = frames < kFramesPerCallback ? frames : kFramesPerCallback;
        device->MixSources(out, slice);
        out += 2 * slice;
        frames -= slice;
    }
}

} // namespace Nuzo
