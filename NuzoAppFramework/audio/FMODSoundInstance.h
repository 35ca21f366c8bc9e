#pragma once
// A sound instance of the alternative backend: a record bound to one kit
// channel. Records belong to the manager and are reused by channel index;
// Release does nothing.

#include "NuzoAppFramework/audio/SoundInstance.h"
#include "AudioFakery/FmodSystem.h"

namespace Nuzo {

class FMODSoundInstance : public SoundInstance {
public:
    static constexpr double kSemitoneRatio = 1.0594630943;

    void Bind(FMOD::Channel* channel, float defaultFrequency);

    void Release() override {}
    void SetBaseVolume(double volume) override { mBaseVolume = float(volume); }
    void SetBasePan(int pan) override { mBasePan = float(pan) / 100.0f; }
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping) override { return Play(looping, true); }
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsDormant() override { return false; }
    double GetVolume() override;

private:
    FMOD::Channel* mChannel = nullptr;
    float mDefaultFrequency = 0.0f;
    float mBaseVolume = 1.0f;
    float mBasePan = 0.0f;
};

} // namespace Nuzo
