/*
 * Declares a sound manager that keeps up to 256 sounds by id and plays them through 32 instance
 * slots. All the work needs the system pointer: Initialized() tests only that, and does not look
 * at mEnabled. Volume has a single master value, so SetVolume is another way into SetMasterVolume.
 */
#pragma once
// The sound-effect manager of the alternative backend: ".wav" sounds on the
// tracker-and-samples kit. Nothing in the application selects it; it is
// kept working and tested so it can be.

#include "NuzoAppFramework/audio/FMODSoundInstance.h"
#include "NuzoAppFramework/audio/SoundManager.h"

#include <array>
#include <string>

namespace Nuzo {

class FMODSoundManager : public SoundManager {
public:
    static constexpr int kNumChannels = 32;

    explicit FMODSoundManager(FMOD::System* system = nullptr);
    ~FMODSoundManager() override;

    void Enable(bool on) override;
    bool Initialized() override { return mSystem != nullptr; }
    bool LoadSound(uint32_t id, const std::string& path) override;
    int32_t LoadSound(const std::string& path) override;
    void ReleaseSound(uint32_t id) override;
    void SetVolume(double volume) override { SetMasterVolume(volume); }
    bool SetBaseVolume(uint32_t id, double baseVolume) override;
    bool SetBasePan(uint32_t id, int32_t basePan) override;
    SoundInstance* GetSoundInstance(uint32_t id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return mMasterVolume; }
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void StopAllSounds() override;
    int32_t GetFreeSoundId() override;
    int32_t GetNumSounds() override;

private:
    bool CreateSound(uint32_t id);
    template <typename Change>
    bool ChangeDefaults(uint32_t id, Change change);
    // Static, because a C-style callback carries no object pointer; the stub has to start from the
    // channel it is handed.
    static FMOD::FMOD_RESULT ChannelCallbackStub(FMOD::Channel* channel, FMOD::FMOD_CHANNEL_CALLBACKTYPE type,
                                                 void* data1, void* data2);

    bool mEnabled = false;
    double mMasterVolume = 1.0;
    // Has no default value, unlike its neighbours, so each constructor must set it before
    // Initialized() can be asked.
    FMOD::System* mSystem;
    FMOD::ChannelGroup* mMasterGroup = nullptr;
    std::array<std::string, kMaxSounds> mFileNames;
    // The braces make every entry start as null; without them the pointers would be indeterminate.
    std::array<FMOD::Sound*, kMaxSounds> mSounds{};
    // Held by value, so a pointer to one of these instances is dead once the manager is destroyed.
    std::array<FMODSoundInstance, kNumChannels> mInstances;
};

} // namespace Nuzo
