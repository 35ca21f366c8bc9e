#pragma once
// A sound instance on one channel of the effects mixer.
//
// The main thread never touches the mixer for a playing instance: it stores
// values and posts command bits; the render thread takes them after each
// render cycle (DoPostRenderMaintenance) under the channel's spin lock.
// RenderProc and ConverterProc run on the render thread while the instance's
// bus is connected, that is while it is PLAYING or FINISHED.

#include "NuzoAppFramework/audio/SoundInstance.h"
#include "AudioFakery/AudioConverter.h"
#include "AudioFakery/CommandFlags.h"
#include "AudioFakery/SpinLock.h"

#include <atomic>
#include <memory>

namespace Nuzo {

class CoreAudioSoundBuffer;
class CoreAudioSoundManager;
class MixerUnit;

class CoreAudioSoundInstance : public SoundInstance {
public:
    enum State : uint32_t { DORMANT = 0, PENDING = 1, PLAYING = 2, FINISHED = 3 };
    enum Command : uint32_t {
        kPlay = 0x80,
        kStop = 0x40,
        kRelease = 0x20,
        kPan = 0x10,
        kVolume = 0x08,
        kPitch = 0x04,
    };
    static constexpr double kSemitoneRatio = 1.0594630943592953;
    static constexpr float kMinPlaybackRate = 0.5f;
    static constexpr float kMaxPlaybackRate = 1.1f;
    static constexpr double kMinGainDb = -120.0;

    // Null when the slot's data cannot be converted to the bus format.
    static CoreAudioSoundInstance* Create(CoreAudioSoundManager* manager, CoreAudioSoundBuffer* source,
                                          const AudioStreamBasicDescription& destination, SpinLock* lock);
    ~CoreAudioSoundInstance() override = default;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsDormant() override { return mState.load() == DORMANT; }
    double GetVolume() override { return mVolume.load(); }

    bool IsFree() { return mAutoRelease.load() && IsDormant(); }
    bool IsAutoRelease() { return mAutoRelease.load() && mRequestedAutoRelease.load(); }
    // True until the holder calls Release or plays with auto-release: the
    // manager never deletes an instance its holder may still use.
    bool IsHeldByCaller() const { return !mHolderLetGo.load(); }
    void RehupVolume() { mCommands.Post(kVolume); }
    // Cuts the instance off its channel; its holder's Release deletes it.
    void Zombify();
    bool IsZombie() const { return mSource.load() == nullptr; }
    CoreAudioSoundBuffer* Source() const { return mSource.load(); }
    uint32_t GetState() const { return mState.load(); }

    OSStatus DoPostRenderMaintenance(MixerUnit* mixer, uint32_t bus, double effectsVolume);
    static OSStatus RenderProc(void* context, uint32_t* actionFlags, uint32_t bus, uint32_t frames,
                               AudioBufferList* data);
    static OSStatus ConverterProc(AudioConverter* converter, uint32_t* ioPackets, AudioBufferList* data,
                                  void* userData);

private:
    CoreAudioSoundInstance(CoreAudioSoundManager* manager, CoreAudioSoundBuffer* source, SpinLock* lock,
                           std::unique_ptr<AudioConverter> converter);
    void ApplyVolume(MixerUnit* mixer, uint32_t bus, double effectsVolume);
    void ApplyPan(MixerUnit* mixer, uint32_t bus);
    void ApplyPitch(MixerUnit* mixer, uint32_t bus);

    // The manager that made the instance; kept with it, not read while playing.
    [[maybe_unused]] CoreAudioSoundManager* mManager;
    std::atomic<CoreAudioSoundBuffer*> mSource;
    std::unique_ptr<AudioConverter> mConverter;
    uint32_t mPosition = 0;
    bool mLooping = false;
    std::atomic<bool> mAutoRelease{false};
    std::atomic<bool> mRequestedLooping{false};
    std::atomic<bool> mRequestedAutoRelease{false};
    std::atomic<bool> mHolderLetGo{false};
    std::atomic<int32_t> mBasePan;
    std::atomic<int32_t> mPan{0};
    std::atomic<double> mBaseVolume;
    std::atomic<double> mVolume{1.0};
    std::atomic<double> mPitch{1.0};
    std::atomic<uint32_t> mState{DORMANT};
    CommandFlags mCommands;
    uint32_t mCommandMask = 0xFFFFFFFFu;
    SpinLock* mLock;
};

} // namespace Nuzo
