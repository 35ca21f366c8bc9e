#pragma once
// The music player: songs streamed from ".caf" files through one output
// queue, with linear volume fades run by the update step.
//
// The queue's thread refills buffers of the current song and reports the
// queue's running state. The hand-over of the current song between that
// thread and the main thread is guarded by mFeedLock, so a song is never
// closed, replaced or restarted while the queue thread feeds it, and a
// buffer that comes back after a switch is never filled from another song.

#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/core/CritSect.h"
#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/AudioQueue.h"

#include <atomic>
#include <map>
#include <memory>

namespace Nuzo {

class CoreAudioMusicStream;

class CoreAudioMusicInterface : public MusicInterface {
public:
    static constexpr float kDefaultFadeIn = 0.1f;
    static constexpr float kDefaultFadeOut = 0.5f;
    // Update steps per second: a fade of t seconds takes about 100 t steps.
    static constexpr double kUpdatesPerSecond = 100.0;

    explicit CoreAudioMusicInterface(AudioOutputDevice& device = AudioOutputDevice::Default());
    ~CoreAudioMusicInterface() override;

    void Enable(bool on) override;
    bool LoadMusic(int songId, const std::string& fileName) override;
    using MusicInterface::PlayMusic;
    void PlayMusic(int songId, int offset, float fadeOut, float fadeIn, bool loop) override;
    using MusicInterface::StopMusic;
    void StopMusic(float fadeOut) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void UnloadMusic(int songId) override;
    void UnloadAllMusic() override;
    bool IsPlaying(int songId) override;
    void SetVolume(float volume) override;
    void Update() override;

    // The level now applied to the queue (moves during fades).
    double CurrentVolume() const { return mVolume; }
    // The queue while enabled and a song is loaded; null otherwise.
    AudioQueue* Queue() const { return mQueue.get(); }

private:
    void CreateQueue();
    void DisposeQueue();
    void StartSong(CoreAudioMusicStream* song, bool loop, float fadeIn);
    void BeginFadeOut(float fadeOut);
    void StopQueueNow();
    void SetQueueVolume();
    void CloseSong(std::map<int, CoreAudioMusicStream*>::iterator entry);
    static void AudioQueueCallbackStub(void* context, AudioQueue* queue, AudioQueueBufferRef buffer);
    static void AudioQueuePropertyListenerStub(void* context, AudioQueue* queue, uint32_t property);

    AudioOutputDevice& mDevice;
    bool mEnabled = false;
    AudioStreamBasicDescription mFormat;
    std::unique_ptr<AudioQueue> mQueue;
    std::atomic<uint32_t> mIsRunning{0};
    std::map<int, CoreAudioMusicStream*> mSongs;
    CoreAudioMusicStream* mCurrent = nullptr;
    CoreAudioMusicStream* mNext = nullptr;
    bool mNextLoop = false;
    float mNextFadeIn = 0.0f;
    int mRequestedSong = -1;
    bool mRequestedLoop = false;
    float mRequestedFadeIn = 0.0f;
    double mMusicVolume = 0.0;
    double mVolume = 0.0;
    double mFadeStep = 0.0;
    double mFadeTarget = 0.0;
    CritSect mFeedLock;
};

} // namespace Nuzo
