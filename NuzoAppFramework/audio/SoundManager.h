#pragma once
// The sound-effect manager: sounds loaded into ids 0 to 255, volumes, and
// instances to play them.

#include <cstdint>
#include <string>

namespace Nuzo {

class SoundInstance;

class SoundManager {
public:
    static constexpr uint32_t kMaxSounds = 256;

    virtual ~SoundManager() = default;

    virtual void Enable(bool on) = 0;
    virtual bool Initialized() = 0;
    virtual bool LoadSound(uint32_t id, const std::string& path) = 0;
    // The id holding path, loading it into a free id when none does; -1 on failure.
    virtual int32_t LoadSound(const std::string& path) = 0;
    virtual void ReleaseSound(uint32_t id) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual bool SetBaseVolume(uint32_t id, double baseVolume) = 0;
    virtual bool SetBasePan(uint32_t id, int32_t basePan) = 0;
    virtual SoundInstance* GetSoundInstance(uint32_t id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void Flush() = 0;
    virtual void StopAllSounds() = 0;
    virtual int32_t GetFreeSoundId() = 0;
    virtual int32_t GetNumSounds() = 0;
};

} // namespace Nuzo
