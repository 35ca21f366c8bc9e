#pragma once
// The sound-effect manager on the effects graph: an output unit fed by a
// 32-bus mixer, one bus (channel) per playing instance, and 256 sound slots
// held whole in memory.
//
// Commands reach playing instances as atomic flag bits that the render
// thread applies after each render cycle, under a per-channel spin lock it
// only ever tries. When the manager itself must take channels back
// (releasing a sound, disabling), it excludes the render cycle for the
// moment instead of waiting for it, so it returns promptly even when the
// output does not run; instances whose holder still has them become zombies
// that the holder's Release deletes.

#include "NuzoAppFramework/audio/CoreAudioSoundBuffer.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/SpinLock.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace Nuzo {

class AudioOutputUnit;
class CoreAudioSoundInstance;
class MixerUnit;

class CoreAudioSoundManager : public SoundManager {
public:
    static constexpr uint32_t kNumChannels = 32;

    explicit CoreAudioSoundManager(AudioOutputDevice& device = AudioOutputDevice::Default());
    ~CoreAudioSoundManager() override;

    void Enable(bool on) override;
    bool Initialized() override { return mOutputUnit != nullptr; }
    bool LoadSound(uint32_t id, const std::string& path) override;
    int32_t LoadSound(const std::string& path) override;
    void ReleaseSound(uint32_t id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(uint32_t id, double baseVolume) override;
    bool SetBasePan(uint32_t id, int32_t basePan) override;
    SoundInstance* GetSoundInstance(uint32_t id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void StopAllSounds() override;
    int32_t GetFreeSoundId() override;
    int32_t GetNumSounds() override;

    double GetVolume() const { return mVolume.load(); }
    // Whether the output is attached to the device and rendering.
    bool IsOutputRunning() const;
    // The mixer while the graph exists, for diagnostics and tests.
    MixerUnit* Mixer() const { return mMixerUnit.get(); }

private:
    void CreateAudioUnits();
    void ReleaseAudioUnits();
    // Takes back every channel whose instance matches: detaches its bus with
    // the render cycle excluded, then deletes instances nobody holds and
    // turns held ones into zombies.
    void RetireChannels(const std::function<bool(CoreAudioSoundInstance*)>& matches);
    static OSStatus RenderNotificationProc(void* context, uint32_t actionFlags);
    OSStatus RenderNotification();

    AudioOutputDevice& mDevice;
    bool mEnabled = false;
    std::unique_ptr<AudioOutputUnit> mOutputUnit;
    std::unique_ptr<MixerUnit> mMixerUnit;
    std::array<CoreAudioSoundInstance*, kNumChannels> mChannels{};
    std::array<CoreAudioSoundBuffer, kMaxSounds> mSounds;
    std::atomic<double> mVolume{0.8};
    std::array<SpinLock, kNumChannels> mLocks;
};

} // namespace Nuzo
