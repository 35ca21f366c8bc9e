/*
 * Plays one in-memory sound on a mixer bus, converting it to the bus format as it goes. The public
 * calls store values and post command bits; DoPostRenderMaintenance later takes the bits and
 * changes the mixer. Play moves the state from DORMANT to PENDING, the maintenance pass to
 * PLAYING, ConverterProc to FINISHED when the packets run out, and a later pass back to DORMANT.
 * RenderProc pulls through the converter, which calls ConverterProc for source data.
 */
#include "NuzoAppFramework/audio/CoreAudioSoundInstance.h"

#include "NuzoAppFramework/audio/AudioBufferHelpers.h"
#include "NuzoAppFramework/audio/CoreAudioSoundBuffer.h"
#include "AudioFakery/MixerUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Nuzo {

CoreAudioSoundInstance* CoreAudioSoundInstance::Create(CoreAudioSoundManager* manager, CoreAudioSoundBuffer* source,
                                                       const AudioStreamBasicDescription& destination,
                                                       SpinLock* lock)
{
    OSStatus status = kAudioNoErr;
    auto converter = AudioConverter::New(source->Format(), destination, &status);
    if (!converter) {
        std::printf("Cannot play %s: its format cannot be converted (%ld)\n", source->FileName().c_str(),
                    long(status));
        return nullptr;
    }
    return new CoreAudioSoundInstance(manager, source, lock, std::move(converter));
}

CoreAudioSoundInstance::CoreAudioSoundInstance(CoreAudioSoundManager* manager, CoreAudioSoundBuffer* source,
                                               SpinLock* lock, std::unique_ptr<AudioConverter> converter)
    : mManager(manager), mSource(source), mConverter(std::move(converter)), mBasePan(source->mBasePan),
      mBaseVolume(source->mBaseVolume), mLock(lock)
{
    // Posted together so that a sound played before the next maintenance pass gets all three in
    // the pass that starts it.
    mCommands.Post((kVolume | kPan | kPitch) & mCommandMask);
}

// The holder must not use the pointer afterwards: a zombie deletes itself here. With a source
// still attached, a dormant instance is only marked, and an active one is taken off its bus by the
// maintenance pass.
void CoreAudioSoundInstance::Release()
{
    mHolderLetGo = true;
    if (IsDormant()) {
        if (!mSource.load()) {
            delete this;
            return;
        }
        mAutoRelease = true;
        return;
    }
    mCommands.Post(kRelease & mCommandMask);
}

// The value is stored before the bit is posted, so a pass that takes the bit reads the new value.
// The other setters keep this order.
void CoreAudioSoundInstance::SetBaseVolume(double volume)
{
    mBaseVolume = volume;
    mCommands.Post(kVolume & mCommandMask);
}

void CoreAudioSoundInstance::SetVolume(double volume)
{
    mVolume = volume;
    mCommands.Post(kVolume & mCommandMask);
}

void CoreAudioSoundInstance::SetBasePan(int pan)
{
    mBasePan = pan;
    mCommands.Post(kPan & mCommandMask);
}

void CoreAudioSoundInstance::SetPan(int pan)
{
    mPan = pan;
    mCommands.Post(kPan & mCommandMask);
}

void CoreAudioSoundInstance::AdjustPitch(double semitones)
{
    // Replaces the earlier pitch rather than adding to it; zero semitones gives a rate of 1.
    mPitch = std::pow(kSemitoneRatio, semitones);
    mCommands.Post(kPitch & mCommandMask);
}

bool CoreAudioSoundInstance::Play(bool looping)
{
    return Play(looping, true);
}

bool CoreAudioSoundInstance::Play(bool looping, bool autoRelease)
{
    // A zombie has no channel left to play on.
    if (!mSource.load())
        return false;
    uint32_t dormant = DORMANT;
    // Only a dormant sound becomes PENDING. One already PLAYING stays so, and the maintenance pass
    // then drops the play command without restarting it.
    mState.compare_exchange_strong(dormant, PENDING);
    mRequestedLooping = looping;
    mRequestedAutoRelease = autoRelease;
    if (autoRelease)
        mHolderLetGo = true;
    mCommands.Post(kPlay & mCommandMask);
    return true;
}

void CoreAudioSoundInstance::Stop()
{
    // A stop posted while dormant could cancel a Play that follows it, since one pass takes play
    // first and then stop.
    if (!IsDormant())
        mCommands.Post(kStop & mCommandMask);
}

bool CoreAudioSoundInstance::IsPlaying()
{
    if (!mLock)
        return false;
    SpinLockGuard guard(*mLock);
    // The posted command counts a sound whose Play no pass has picked up yet.
    return mState.load() == PLAYING || mCommands.IsPosted(kPlay);
}

// The render callback must be off the bus by now, because RenderProc uses mConverter unchecked.
// The object lives on until its holder calls Release.
void CoreAudioSoundInstance::Zombify()
{
    mState = DORMANT;
    mSource = nullptr;
    mLock = nullptr;
    mConverter.reset();
}

OSStatus CoreAudioSoundInstance::DoPostRenderMaintenance(MixerUnit* mixer, uint32_t bus, double effectsVolume)
{
    // The pass works on a copy and writes it back at the end, so no render may run meanwhile: a
    // FINISHED set by it would be overwritten.
    uint32_t state = mState.load();
    if (mCommands.Take(kPlay) && state == PENDING) {
        mLooping = mRequestedLooping;
        mAutoRelease = mRequestedAutoRelease.load();
        mPosition = 0;
        mConverter->Reset();
        mixer->SetRenderCallback(bus, &CoreAudioSoundInstance::RenderProc, this);
        state = PLAYING;
    }
    if (mCommands.Take(kStop) && state == PLAYING) {
        mixer->SetRenderCallback(bus, nullptr, nullptr);
        mAutoRelease = false;
        state = DORMANT;
    } else if (state == FINISHED) {
        mixer->SetRenderCallback(bus, nullptr, nullptr);
        state = DORMANT;
    }
    if (mCommands.Take(kRelease)) {
        if (state == PLAYING || state == FINISHED)
            mixer->SetRenderCallback(bus, nullptr, nullptr);
        mAutoRelease = true;
        state = DORMANT;
    }
    if (mCommands.Take(kVolume) && state != DORMANT)
        ApplyVolume(mixer, bus, effectsVolume);
    if (mCommands.Take(kPan) && state != DORMANT)
        ApplyPan(mixer, bus);
    if (mCommands.Take(kPitch) && state != DORMANT)
        ApplyPitch(mixer, bus);
    mState = state;
    return 0;
}

void CoreAudioSoundInstance::ApplyVolume(MixerUnit* mixer, uint32_t bus, double effectsVolume)
{
    double level = mBaseVolume.load() * effectsVolume * mVolume.load();
    // Levels multiply and then turn into decibels: 0.5 * 1.0 * 0.5 = 0.25 gives about -12 dB. Zero
    // has no logarithm, so it takes the floor.
    double gain = level > 0.0 ? 20.0 * std::log10(level) : kMinGainDb;
    mixer->SetParameter(k3DMixerParam_Gain, bus, float(std::max(gain, kMinGainDb)));
}

void CoreAudioSoundInstance::ApplyPan(MixerUnit* mixer, uint32_t bus)
{
    double pan = double(mBasePan.load()) + double(mPan.load());
    // A base pan of 2500 plus a pan of 2500 gives 5000 / 10000 * 180 = 90 degrees.
    mixer->SetParameter(k3DMixerParam_Azimuth, bus, float(pan / 10000.0 * 180.0));
}

void CoreAudioSoundInstance::ApplyPitch(MixerUnit* mixer, uint32_t bus)
{
    float rate = std::max(std::min(float(mPitch.load()), kMaxPlaybackRate), kMinPlaybackRate);
    OSStatus status = mixer->SetParameter(k3DMixerParam_PlaybackRate, bus, rate);
    if (status != kAudioNoErr)
        std::printf("AudioUnitSetParameter failed with %ld\n", long(status));
}

OSStatus CoreAudioSoundInstance::RenderProc(void* context, uint32_t* actionFlags, uint32_t, uint32_t frames,
                                            AudioBufferList* data)
{
    auto* instance = static_cast<CoreAudioSoundInstance*>(context);
    uint32_t delivered = frames;
    OSStatus status =
        instance->mConverter->FillComplexBuffer(&CoreAudioSoundInstance::ConverterProc, instance, &delivered, data);
    const uint32_t bytesPerFrame = 8; // the bus format: float stereo
    // If 200 of 512 frames came, the other 312 are cleared, so stale buffer contents are not
    // heard.
    if (delivered < frames)
        ClearAudioPackets(data, delivered, frames - delivered, bytesPerFrame);
    if (delivered == 0)
        *actionFlags |= kAudioUnitRenderAction_OutputIsSilence;
    return status;
}

OSStatus CoreAudioSoundInstance::ConverterProc(AudioConverter*, uint32_t* ioPackets, AudioBufferList* data,
                                               void* userData)
{
    auto* instance = static_cast<CoreAudioSoundInstance*>(userData);
    CoreAudioSoundBuffer* source = instance->mSource.load();
    // Zero packets with no error tells the converter that the input has ended.
    if (instance->mState.load() != PLAYING || !source) {
        *ioPackets = 0;
        return kAudioNoErr;
    }
    uint32_t total = source->PacketCount();
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 packets, position 900
    // and 256 asked for, 100 are given and the position reaches 1000; a looping sound then goes
    // back to 0, while any other is FINISHED and gives none on the next pull.
    uint32_t count = std::min(*ioPackets, total - std::min(instance->mPosition, total));
    ReferenceAudioPackets(data, source->Buffers(), instance->mPosition, count, source->Format().mBytesPerPacket);
    instance->mPosition += count;
    if (instance->mPosition >= total) {
        if (instance->mLooping)
            instance->mPosition = 0;
        else
            instance->mState = FINISHED;
    }
    *ioPackets = count;
    return kAudioNoErr;
}

} // namespace Nuzo
