/*
 * Creates sounds, channels and groups, and mixes the channels into the output device's buffer.
 * createSound decodes a whole file to float stereo and createStream opens a module; playSound
 * binds either one to a channel, which the device's render cycle reaches through RenderAdd. init
 * has to succeed before sounds can be created or played. The System owns what it hands out, so
 * callers hold borrowed pointers that end with release() or, for sounds and groups, with close().
 */
#include "AudioFakery/FmodSystem.h"

#include "AudioFakery/AudioConverter.h"
#include "AudioFakery/PcmFrameReader.h"
#include "AudioFakery/WavFile.h"

#include <algorithm>
#include <cstdio>
#include <xmp.h>

namespace FMOD {

using Lock = std::lock_guard<std::recursive_mutex>;

FMOD_RESULT FMOD_System_Create(System** system, Nuzo::AudioOutputDevice& device)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    *system = new System(device);
    return FMOD_OK;
}

System::System(Nuzo::AudioOutputDevice& device) : mDevice(device) {}

System::~System()
{
    // The device holds a pointer to this object, so it has to be detached before the members are
    // destroyed.
    close();
}

FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS, void*)
{
    {
        Lock lock(mLock);
        if (mInitialized)
            return FMOD_ERR_INITIALIZED;
        if (maxChannels <= 0 || maxChannels > 256)
            return FMOD_ERR_INVALID_PARAM;
        // close() leaves the channels in place, so those of an earlier session are destroyed here
        // and pointers to them dangle from now on.
        mChannels.clear();
        for (int i = 0; i < maxChannels; ++i)
            mChannels.push_back(std::unique_ptr<Channel>(new Channel(this, i)));
        mMasterGroup.reset(new ChannelGroup(this));
        // Two floats per frame for the longest cycle: a limit of 4096 frames gives 8192 floats.
        // RenderAdd derives its slice length from this size.
        mChannelMix.assign(2 * size_t(mDevice.MaxFramesPerRender()), 0.0f);
        mModuleScratch.assign(2 * size_t(mDevice.MaxFramesPerRender()), 0);
        // Set before Attach, because a render cycle may arrive at once and RenderAdd does nothing
        // while this is false.
        mInitialized = true;
    }
    // Attached outside the lock: the render cycle takes the device's lock first.
    if (mDevice.Attach(this) != Nuzo::kAudioNoErr) {
        Lock lock(mLock);
        mInitialized = false;
        return FMOD_ERR_OUTPUT_INIT;
    }
    return FMOD_OK;
}

FMOD_RESULT System::close()
{
    // Called before taking mLock for the same reason as in init: holding mLock while waiting for
    // the device's lock could deadlock with a render cycle.
    mDevice.Detach(this);
    Lock lock(mLock);
    // Channels keep raw pointers to sounds, so they let go before the sounds are destroyed.
    for (auto& channel : mChannels)
        channel->Unbind();
    mSounds.clear();
    mGroups.clear();
    mMasterGroup.reset();
    mInitialized = false;
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    // Nothing to advance here, since the device drives the mixing through RenderAdd.
    return FMOD_OK;
}

FMOD_RESULT System::release()
{
    // Works only for a System made with new, as FMOD_System_Create does; the caller's pointer is
    // dead afterwards.
    delete this;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name, FMOD_MODE, FMOD_CREATESOUNDEXINFO*, Sound** sound)
{
    Lock lock(mLock);
    if (!mInitialized)
        return FMOD_ERR_UNINITIALIZED;
    Nuzo::WavFile wave;
    if (wave.Load(name) != Nuzo::kAudioNoErr) {
        std::printf("Cannot load sound: %s\n", wave.ErrorText().c_str());
        return FMOD_ERR_FILE_NOTFOUND;
    }
    Nuzo::PcmFrameReader reader;
    if (!reader.Configure(wave.Format()))
        return FMOD_ERR_FORMAT;
    std::unique_ptr<Sound> created(new Sound(this));
    // The list borrows the file's bytes without copying them. The const_cast only satisfies the
    // field's type, as the reader does not write.
    Nuzo::AudioBufferList list;
    list.mNumberBuffers = 1;
    list.mBuffers[0].mData = const_cast<uint8_t*>(wave.Data().data());
    list.mBuffers[0].mDataByteSize = uint32_t(wave.Data().size());
    created->mFrames.resize(2 * size_t(wave.FrameCount()));
    // Frame i fills elements 2i and 2i + 1, so frame 3 lands in 6 and 7. Mono files also end up as
    // stereo here.
    for (uint32_t i = 0; i < wave.FrameCount(); ++i) {
        Nuzo::StereoFrame frame = reader.Read(list, i);
        created->mFrames[2 * i] = frame.left;
        created->mFrames[2 * i + 1] = frame.right;
    }
    created->mDefaultFrequency = float(wave.Format().mSampleRate);
    *sound = created.get();
    mSounds.push_back(std::move(created));
    return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* name, FMOD_MODE, FMOD_CREATESOUNDEXINFO*, Sound** sound)
{
    Lock lock(mLock);
    if (!mInitialized)
        return FMOD_ERR_UNINITIALIZED;
    xmp_context module = xmp_create_context();
    // Zero means success. On failure no Sound owns the context yet, so it is freed by hand.
    if (xmp_load_module(module, const_cast<char*>(name)) != 0) {
        std::printf("Cannot load music module %s\n", name);
        xmp_free_context(module);
        return FMOD_ERR_FORMAT;
    }
    std::unique_ptr<Sound> created(new Sound(this));
    created->mIsStream = true;
    // From here ~Sound frees the context. The module is loaded, but its player starts only in
    // playSound.
    created->mModule = module;
    created->mDefaultFrequency = float(mDevice.SampleRate());
    *sound = created.get();
    mSounds.push_back(std::move(created));
    return FMOD_OK;
}

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel)
{
    Lock lock(mLock);
    if (!mInitialized)
        return FMOD_ERR_UNINITIALIZED;
    if (!sound || !channel)
        return FMOD_ERR_INVALID_PARAM;
    Channel* target = nullptr;
    // An explicit index may name a channel that is already playing, while FMOD_CHANNEL_FREE takes
    // the lowest-numbered channel without a sound and fails when there is none.
    if (index != FMOD_CHANNEL_FREE) {
        if (int(index) < 0 || size_t(index) >= mChannels.size())
            return FMOD_ERR_INVALID_PARAM;
        target = mChannels[size_t(index)].get();
    } else {
        for (auto& candidate : mChannels) {
            if (!candidate->mSound) {
                target = candidate.get();
                break;
            }
        }
    }
    if (!target)
        return FMOD_ERR_CHANNEL_ALLOC;
    // A module has one player: it plays on one channel at a time.
    if (sound->mIsStream) {
        // The target itself may be among the channels released here. They let go before the player
        // is started again for the new binding.
        for (auto& other : mChannels) {
            if (other->mSound == sound)
                other->Unbind();
        }
        xmp_start_player(static_cast<xmp_context>(sound->mModule), int(mDevice.SampleRate()), 0);
    }
    // Each new playback starts in the master group, whatever group the channel had before.
    target->Bind(sound, paused, mMasterGroup.get());
    *channel = target;
    return FMOD_OK;
}

FMOD_RESULT System::getChannel(int index, Channel** channel)
{
    Lock lock(mLock);
    if (index < 0 || size_t(index) >= mChannels.size())
        return FMOD_ERR_INVALID_PARAM;
    *channel = mChannels[size_t(index)].get();
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    Lock lock(mLock);
    // The master group exists from init until close, so this also catches an uninitialised System.
    if (!mMasterGroup)
        return FMOD_ERR_UNINITIALIZED;
    *group = mMasterGroup.get();
    return FMOD_OK;
}

FMOD_RESULT System::createChannelGroup(const char*, ChannelGroup** group)
{
    Lock lock(mLock);
    if (!mInitialized)
        return FMOD_ERR_UNINITIALIZED;
    // The vector holds pointers, so its growth does not move the groups and the address given out
    // stays valid.
    mGroups.push_back(std::unique_ptr<ChannelGroup>(new ChannelGroup(this)));
    *group = mGroups.back().get();
    return FMOD_OK;
}

// The caller must hold mLock. Channels are unbound first, because erasing the entry destroys the
// sound.
void System::ForgetSound(Sound* sound)
{
    for (auto& channel : mChannels) {
        if (channel->mSound == sound)
            channel->Unbind();
    }
    std::erase_if(mSounds, [sound](const std::unique_ptr<Sound>& held) { return held.get() == sound; });
}

// The caller must hold mLock. Channels of the group fall back to the master group and keep
// playing.
void System::ForgetGroup(ChannelGroup* group)
{
    for (auto& channel : mChannels) {
        if (channel->mGroup == group)
            channel->mGroup = mMasterGroup.get();
    }
    std::erase_if(mGroups, [group](const std::unique_ptr<ChannelGroup>& held) { return held.get() == group; });
}

void System::RenderAdd(float* out, uint32_t frames)
{
    Lock lock(mLock);
    if (!mInitialized)
        return;
    float master = mMasterGroup->mVolume;
    uint32_t capacity = uint32_t(mChannelMix.size() / 2);
    // Splits requests longer than the scratch buffers: with a capacity of 4096, 10000 frames
    // become slices of 4096, 4096 and 1808. Every channel adds to the same slice before the next
    // begins.
    for (uint32_t done = 0; done < frames;) {
        uint32_t slice = std::min(frames - done, capacity);
        for (auto& channel : mChannels)
            channel->Render(out + 2 * done, slice, mChannelMix, mModuleScratch, master);
        done += slice;
    }
}

Sound::~Sound()
{
    // Sample sounds have no module. For a stream, the calls undo start, load and create in reverse
    // order.
    if (mModule) {
        auto module = static_cast<xmp_context>(mModule);
        xmp_end_player(module);
        xmp_release_module(module);
        xmp_free_context(module);
    }
}

FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    Lock lock(mSystem->mLock);
    // Callers pass null for the values they do not want.
    if (frequency)
        *frequency = mDefaultFrequency;
    if (volume)
        *volume = mDefaultVolume;
    if (pan)
        *pan = mDefaultPan;
    if (priority)
        *priority = mDefaultPriority;
    return FMOD_OK;
}

FMOD_RESULT Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    Lock lock(mSystem->mLock);
    // Checked before anything is stored, so a refused call leaves all four defaults as they were.
    if (frequency <= 0.0f || volume < 0.0f || pan < -1.0f || pan > 1.0f)
        return FMOD_ERR_INVALID_PARAM;
    mDefaultFrequency = frequency;
    mDefaultVolume = volume;
    mDefaultPan = pan;
    mDefaultPriority = priority;
    return FMOD_OK;
}

FMOD_RESULT Sound::release()
{
    // Copied because ForgetSound destroys this object while the lock, which lives in the System,
    // still has to be released.
    System* system = mSystem;
    Lock lock(system->mLock);
    system->ForgetSound(this);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    Lock lock(mSystem->mLock);
    // Negative volumes become silence; there is no upper limit, so values above 1 amplify.
    mVolume = std::max(0.0f, volume);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    Lock lock(mSystem->mLock);
    *volume = mVolume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::release()
{
    System* system = mSystem;
    Lock lock(system->mLock);
    // The master group is the fallback for channels of released groups, so it goes only with the
    // System or close().
    if (this == system->mMasterGroup.get())
        return FMOD_ERR_INVALID_PARAM;
    system->ForgetGroup(this);
    return FMOD_OK;
}

} // namespace FMOD
