#pragma once
// One playable use of a loaded sound on one mixer channel.

namespace Nuzo {

class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Hands the instance back; the holder must not use it afterwards.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Changes the playback rate by a number of semitones.
    virtual void AdjustPitch(double semitones) = 0;
    // A linear factor, 1.0 being full level.
    virtual void SetVolume(double volume) = 0;
    // -10000 (left) to 10000 (right), 0 the centre.
    virtual void SetPan(int pan) = 0;
    virtual bool Play(bool looping) = 0;
    // With autoRelease the holder lets go of the instance: it is freed once
    // it has finished.
    virtual bool Play(bool looping, bool autoRelease) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsDormant() = 0;
    virtual double GetVolume() = 0;
};

} // namespace Nuzo
