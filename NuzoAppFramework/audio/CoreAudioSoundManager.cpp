/*
 * Builds and tears down the effects graph, fills the sound slots and gives each new instance a
 * mixer channel. GetSoundInstance puts instances into mChannels, RenderNotification walks the same
 * array after a render cycle so that they can apply their posted commands, and RetireChannels
 * takes them out again. An entry is changed under the spin lock of the same index;
 * GetSoundInstance and the render side only try that lock and pass over a busy channel. Sounds can
 * be loaded with or without a graph, but instances exist on channels only while there is one.
 */
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/audio/CoreAudioSoundInstance.h"
#include "NuzoAppFramework/audio/StatusCheckedCall.h"
#include "AudioFakery/AudioOutputUnit.h"
#include "AudioFakery/AudioSession.h"
#include "AudioFakery/MixerUnit.h"

#include <cstdio>

namespace Nuzo {

namespace {
const std::string kCafExtension = ".caf";
} // namespace

CoreAudioSoundManager::CoreAudioSoundManager(AudioOutputDevice& device) : mDevice(device)
{
    StatusCheckedCall(AudioSessionInitialize(this), "AudioSessionInitialize( NULL, NULL, NULL, this )");
}

CoreAudioSoundManager::~CoreAudioSoundManager()
{
    // With the graph gone first, no channel is left in use, so ReleaseSounds only has slots to
    // clear.
    ReleaseAudioUnits();
    ReleaseSounds();
}

void CoreAudioSoundManager::Enable(bool on)
{
    // The second test covers an earlier start that failed: mEnabled is then true but there is no
    // output unit, and another Enable(true) builds the graph again.
    if (on && (!mEnabled || !mOutputUnit)) {
        CreateAudioUnits();
        mEnabled = true;
    } else if (!on && mEnabled) {
        mEnabled = false;
        ReleaseAudioUnits();
    }
}

void CoreAudioSoundManager::CreateAudioUnits()
{
    if (mOutputUnit)
        return;
    mOutputUnit = std::make_unique<AudioOutputUnit>(mDevice);
    mOutputUnit->SetRenderNotify(&CoreAudioSoundManager::RenderNotificationProc, this);
    mMixerUnit = std::make_unique<MixerUnit>();
    mMixerUnit->SetBusCount(kNumChannels);
    mOutputUnit->SetInput(mMixerUnit.get());
    // Channels and locks must be in order before Start, since render notifications read both. A
    // lock left taken would make GetSoundInstance and RenderNotification skip its channel on every
    // pass.
    mChannels.fill(nullptr);
    for (SpinLock& lock : mLocks)
        lock.Unlock();
    mOutputUnit->Initialize();
    mMixerUnit->Initialize(mDevice.SampleRate(), mDevice.MaxFramesPerRender());
    // Without a sound device there is no graph: instances would wait for
    // ever for a render cycle. The next Enable(true) tries again.
    if (StatusCheckedCall(mOutputUnit->Start(), "AudioOutputUnitStart( mOutputUnit )") != kAudioNoErr)
        ReleaseAudioUnits();
}

void CoreAudioSoundManager::ReleaseAudioUnits()
{
    if (!mOutputUnit)
        return;
    StatusCheckedCall(mOutputUnit->Stop(), "::AudioOutputUnitStop( mOutputUnit )");
    // Needs the mixer still alive, because RetireChannels detaches each bus callback through it.
    ReleaseChannels();
    mMixerUnit->Uninitialize();
    StatusCheckedCall(mOutputUnit->Uninitialize(), "::AudioUnitUninitialize( mOutputUnit )");
    // The output unit was given a raw pointer to the mixer, so it goes first.
    mOutputUnit.reset();
    mMixerUnit.reset();
}

bool CoreAudioSoundManager::IsOutputRunning() const
{
    return mOutputUnit && mOutputUnit->IsRunning();
}

bool CoreAudioSoundManager::LoadSound(uint32_t id, const std::string& path)
{
    if (id >= kMaxSounds)
        return false;
    // Takes back channels that still use the slot's old data. The old sound is gone even when the
    // new file then fails to load.
    ReleaseSound(id);
    return mSounds[id].Load(path + kCafExtension);
}

// Returns the id of a slot that already has this file, or else loads it into the highest empty
// slot. With 256 slots the first load gets 255, while GetFreeSoundId counts up from 0, so the two
// meet only when the table is nearly full. Gives -1 when the table is full or the load fails.
int32_t CoreAudioSoundManager::LoadSound(const std::string& path)
{
    const std::string fileName = path + kCafExtension;
    for (uint32_t id = 0; id < kMaxSounds; ++id) {
        if (mSounds[id].HasData() && mSounds[id].FileName() == fileName)
            return int32_t(id);
    }
    for (int32_t id = kMaxSounds - 1; id >= 0; --id) {
        if (!mSounds[id].HasData())
            return LoadSound(uint32_t(id), path) ? id : -1;
    }
    return -1;
}

void CoreAudioSoundManager::ReleaseSound(uint32_t id)
{
    if (id >= kMaxSounds || !mSounds[id].HasData())
        return;
    CoreAudioSoundBuffer* slot = &mSounds[id];
    // Must come before Clear: an instance on a channel reads its samples from this slot.
    RetireChannels([slot](CoreAudioSoundInstance* instance) { return instance->Source() == slot; });
    mSounds[id].Clear();
}

void CoreAudioSoundManager::ReleaseSounds()
{
    for (uint32_t id = 0; id < kMaxSounds; ++id)
        ReleaseSound(id);
}

void CoreAudioSoundManager::ReleaseChannels()
{
    RetireChannels([](CoreAudioSoundInstance*) { return true; });
}

void CoreAudioSoundManager::RetireChannels(const std::function<bool(CoreAudioSoundInstance*)>& matches)
{
    // Held until the function returns, so the render thread sees detaching, emptying and deleting
    // as one step and cannot be inside a callback of an instance that is being deleted.
    RenderExclusion exclusion(mDevice);
    for (uint32_t channel = 0; channel < kNumChannels; ++channel) {
        SpinLockGuard guard(mLocks[channel]);
        CoreAudioSoundInstance* instance = mChannels[channel];
        if (!instance || !matches(instance))
            continue;
        if (mMixerUnit)
            mMixerUnit->SetRenderCallback(channel, nullptr, nullptr);
        mChannels[channel] = nullptr;
        if (instance->IsHeldByCaller())
            instance->Zombify();
        else
            delete instance;
    }
}

void CoreAudioSoundManager::SetVolume(double volume)
{
    // Stored before the flags are posted, so a render cycle that finds kVolume set also reads the
    // new value.
    mVolume = volume;
    for (CoreAudioSoundInstance* instance : mChannels) {
        if (instance)
            instance->RehupVolume();
    }
}

bool CoreAudioSoundManager::SetBaseVolume(uint32_t id, double baseVolume)
{
    if (id >= kMaxSounds)
        return false;
    // Changes the slot alone; unlike SetVolume, it posts nothing to instances on channels.
    mSounds[id].mBaseVolume = baseVolume;
    return true;
}

bool CoreAudioSoundManager::SetBasePan(uint32_t id, int32_t basePan)
{
    if (id >= kMaxSounds)
        return false;
    mSounds[id].mBasePan = basePan;
    return true;
}

// Takes the first channel that is empty or whose instance is free, so finished auto-release
// instances are deleted here and not when they end. If channel 0 is playing and channel 1 holds a
// free instance, that one is deleted and the new one gets channel 1. A slot without data or a
// failed Create gives null at once, without trying further channels.
SoundInstance* CoreAudioSoundManager::GetSoundInstance(uint32_t id)
{
    if (id >= kMaxSounds || !mOutputUnit)
        return nullptr;
    for (uint32_t channel = 0; channel < kNumChannels; ++channel) {
        SpinLock& lock = mLocks[channel];
        if (!lock.TryLock())
            continue;
        if (mChannels[channel] && mChannels[channel]->IsFree()) {
            delete mChannels[channel];
            mChannels[channel] = nullptr;
        }
        if (mChannels[channel]) {
            lock.Unlock();
            continue;
        }
        CoreAudioSoundInstance* instance = nullptr;
        AudioStreamBasicDescription busFormat;
        if (mSounds[id].HasData() && mMixerUnit->GetInputFormat(channel, &busFormat) == kAudioNoErr)
            instance = CoreAudioSoundInstance::Create(this, &mSounds[id], busFormat, &lock);
        // Stored while the lock is held, so the render thread finds either an empty channel or a
        // complete instance.
        mChannels[channel] = instance;
        lock.Unlock();
        return instance;
    }
    NuzoCommon::PrintDiagnostic("Unable to find free channel for sfx %d\n", int(id));
    return nullptr;
}

double CoreAudioSoundManager::GetMasterVolume()
{
    // With no output there is no volume to read; report silence.
    return mOutputUnit ? double(mOutputUnit->Volume()) : 0.0;
}

void CoreAudioSoundManager::SetMasterVolume(double volume)
{
    // The level lives in the output unit alone; without one the call does nothing.
    if (mOutputUnit)
        StatusCheckedCall(mOutputUnit->SetVolume(float(volume)),
                          "AudioUnitSetParameter( mOutputUnit, kHALOutputParam_Volume )");
}

void CoreAudioSoundManager::StopAllSounds()
{
    for (CoreAudioSoundInstance* instance : mChannels) {
        if (!instance)
            continue;
        // An instance that nobody holds gets its Release from here, as no one else would call it.
        // A held one without auto-release is only stopped and stays with its holder.
        bool autoRelease = instance->IsAutoRelease() || !instance->IsHeldByCaller();
        instance->Stop();
        if (autoRelease)
            instance->Release();
    }
}

int32_t CoreAudioSoundManager::GetFreeSoundId()
{
    for (uint32_t id = 0; id < kMaxSounds; ++id) {
        if (!mSounds[id].HasData())
            return int32_t(id);
    }
    return -1;
}

int32_t CoreAudioSoundManager::GetNumSounds()
{
    int32_t count = 0;
    for (const CoreAudioSoundBuffer& slot : mSounds)
        count += slot.HasData() ? 1 : 0;
    return count;
}

OSStatus CoreAudioSoundManager::RenderNotificationProc(void* context, uint32_t actionFlags)
{
    if (!(actionFlags & kAudioUnitRenderAction_PostRender))
        return kAudioNoErr;
    return static_cast<CoreAudioSoundManager*>(context)->RenderNotification();
}

OSStatus CoreAudioSoundManager::RenderNotification()
{
    // Read once, so all channels of a cycle are scaled by the same volume.
    double volume = mVolume.load();
    for (uint32_t channel = 0; channel < kNumChannels; ++channel) {
        // The render thread must not wait. Commands posted to a skipped channel stay set for a
        // later cycle.
        if (!mLocks[channel].TryLock())
            continue;
        OSStatus result = 0;
        CoreAudioSoundInstance* instance = mChannels[channel];
        if (instance && !instance->IsDormant())
            result = instance->DoPostRenderMaintenance(mMixerUnit.get(), channel, volume);
        // Unlocked before the early return below, or the channel would be skipped from then on. An
        // error on channel 3 leaves channels 4 to 31 for the next cycle.
        mLocks[channel].Unlock();
        if (result != 0)
            return result;
    }
    return kAudioNoErr;
}

} // namespace Nuzo
