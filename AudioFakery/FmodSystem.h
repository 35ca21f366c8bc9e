#pragma once
// The tracker-and-samples kit: one System renders its channels into the
// shared audio output while initialised. Sample sounds are ".wav" files held
// in memory and resampled to their channel's frequency; streams are tracker
// modules played by libxmp, positioned by order. Channels belong to
// groups whose volumes multiply with the master group's.
//
// Every call takes the system's lock, and so does the render cycle: this kit
// backs an alternative backend that trades the lock-free render path of the
// main one for simplicity.

#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/FmodTypes.h"
#include "AudioFakery/FrameResampler.h"

#include <memory>
#include <mutex>
#include <vector>

namespace FMOD {

class ChannelGroup;
class Sound;
class System;

FMOD_RESULT FMOD_System_Create(System** system, Nuzo::AudioOutputDevice& device = Nuzo::AudioOutputDevice::Default());

class ChannelGroup {
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT release();

private:
    friend class System;
    friend class Channel;
    explicit ChannelGroup(System* system) : mSystem(system) {}
    System* mSystem;
    float mVolume = 1.0f;
};

class Sound {
public:
    ~Sound();
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority);
    FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority);
    FMOD_RESULT release();

private:
    friend class System;
    friend class Channel;
    explicit Sound(System* system) : mSystem(system) {}
    System* mSystem;
    bool mIsStream = false;
    std::vector<float> mFrames; // interleaved stereo, at the file's rate
    void* mModule = nullptr;    // libxmp context of a stream
    float mDefaultFrequency = 44100.0f;
    float mDefaultVolume = 1.0f;
    float mDefaultPan = 0.0f;
    int mDefaultPriority = 128;
};

class Channel {
public:
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    // -1 loops for ever, 0 plays once, n plays n + 1 times.
    FMOD_RESULT setLoopCount(int count);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency);
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT stop();
    FMOD_RESULT setCallback(FMOD_CHANNEL_CALLBACK callback);
    FMOD_RESULT setUserData(void* data);
    FMOD_RESULT getUserData(void** data);
    FMOD_RESULT getIndex(int* index);
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);

private:
    friend class System;
    Channel(System* system, int index) : mSystem(system), mIndex(index) {}
    void Bind(Sound* sound, bool paused, ChannelGroup* group);
    void Unbind();
    bool FetchSampleFrame(Nuzo::StereoFrame& frame);
    void Render(float* out, uint32_t frames, std::vector<float>& mix, std::vector<int16_t>& moduleScratch,
                float masterVolume);

    System* mSystem;
    int mIndex;
    Sound* mSound = nullptr;
    ChannelGroup* mGroup = nullptr;
    bool mPaused = false;
    int mLoopCount = 0;
    float mVolume = 1.0f;
    float mPan = 0.0f;
    float mFrequency = 44100.0f;
    FMOD_CHANNEL_CALLBACK mCallback = nullptr;
    void* mUserData = nullptr;
    Nuzo::FrameResampler mResampler;
    uint32_t mPosition = 0;
};

class System final : private Nuzo::AudioRenderSource {
public:
    ~System();
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    FMOD_RESULT close();
    FMOD_RESULT update();
    FMOD_RESULT release();
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    FMOD_RESULT createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    FMOD_RESULT playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT getChannel(int index, Channel** channel);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);

private:
    friend FMOD_RESULT FMOD_System_Create(System**, Nuzo::AudioOutputDevice&);
    friend class ChannelGroup;
    friend class Sound;
    friend class Channel;
    explicit System(Nuzo::AudioOutputDevice& device);
    void RenderAdd(float* out, uint32_t frames) override;
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);

    Nuzo::AudioOutputDevice& mDevice;
    std::recursive_mutex mLock;
    bool mInitialized = false;
    std::vector<std::unique_ptr<Channel>> mChannels;
    std::unique_ptr<ChannelGroup> mMasterGroup;
    std::vector<std::unique_ptr<ChannelGroup>> mGroups;
    std::vector<std::unique_ptr<Sound>> mSounds;
    std::vector<float> mChannelMix;
    std::vector<int16_t> mModuleScratch;
};

} // namespace FMOD
