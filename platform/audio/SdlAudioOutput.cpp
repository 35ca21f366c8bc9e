#include "platform/audio/SdlAudioOutput.h"

#include "NuzoAppFramework/log/QokLogger.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Nuzo {

namespace {

// Whether the kernel knows a sound card (ALSA lists them there).
bool HaveSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// SDL's sound systems that open the sound card itself (sndio through ALSA on
// Linux): without a card they can only fail, and ALSA says so on standard
// error line after line.
bool NeedsSoundCard(const std::string& system) { return system == "alsa" || system == "sndio" || system == "dsp"; }

// The sound systems to try, in SDL's order of preference: the one
// SDL_AUDIODRIVER names, else every one that can reach a speaker ("disk"
// writes a file, "dummy" plays nothing).
std::vector<std::string> SoundSystemsToTry() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (chosen != nullptr && *chosen != '\0') return {chosen};
    const bool soundCard = HaveSoundCard();
    std::vector<std::string> systems;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "disk" || name == "dummy" || (!soundCard && NeedsSoundCard(name))) continue;
        systems.push_back(name);
    }
    return systems;
}

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    Uninstall();
    Close();
    if (mDriverStarted) SDL_AudioQuit();
}

void SdlAudioOutput::Install() { SetAudioOutputPort(this); }

void SdlAudioOutput::Uninstall() {
    if (GetAudioOutputPort() == this) SetAudioOutputPort(nullptr);
}

bool SdlAudioOutput::Open(const AudioOutputFormat& format, RenderCallback callback, void* context) {
    if (mDevice != 0) return true;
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
    std::string tried;
    for (const std::string& system : SoundSystemsToTry()) {
        if (OpenOn(system.c_str(), wanted)) return true;
        tried += (tried.empty() ? "" : ", ") + system;
    }
    QokLogger::Log(__LINE__, __FUNCTION__,
                   "Sound: no sound output (tried: " + (tried.empty() ? std::string("none") : tried) +
                       "); the game plays silently.");
    return OpenOn("dummy", wanted);
}

bool SdlAudioOutput::OpenOn(const char* driver, const SDL_AudioSpec& wanted) {
    if (mDriverStarted) SDL_AudioQuit();
    mDriverStarted = SDL_AudioInit(driver) == 0;
    if (!mDriverStarted) return false;
    SDL_AudioSpec obtained{};
    // No change allowed: SDL converts, so the callback always sees the
    // format asked for.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0) return false;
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
