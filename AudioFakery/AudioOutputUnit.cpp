/*
 * Adds a mixer's output, scaled by a volume, to the device's block while started. Initialize has
 * to size the mix buffer before Start will attach the unit; from then on render cycles run
 * RenderAdd, which reads the mixer and the notification without a lock. The setters for those two
 * therefore refuse while the unit runs, whereas the volume is atomic and can change at any time.
 */
#include "AudioFakery/AudioOutputUnit.h"

#include "AudioFakery/MixerUnit.h"

#include <cmath>

namespace Nuzo {

AudioOutputUnit::AudioOutputUnit(AudioOutputDevice& device) : mDevice(device) {}

AudioOutputUnit::~AudioOutputUnit()
{
    // Detaching here keeps a render cycle from calling into a destroyed unit.
    Stop();
}

OSStatus AudioOutputUnit::SetInput(MixerUnit* mixer)
{
    if (mRunning)
        return kAudioParamErr;
    mMixer = mixer;
    return kAudioNoErr;
}

OSStatus AudioOutputUnit::SetRenderNotify(AURenderNotifyProc proc, void* context)
{
    if (mRunning)
        return kAudioParamErr;
    mNotify = proc;
    mNotifyContext = context;
    return kAudioNoErr;
}

OSStatus AudioOutputUnit::Initialize()
{
    mMix.assign(2 * size_t(mDevice.MaxFramesPerRender()), 0.0f);
    mInitialized = true;
    return kAudioNoErr;
}

OSStatus AudioOutputUnit::Uninitialize()
{
    Stop();
    mInitialized = false;
    return kAudioNoErr;
}

OSStatus AudioOutputUnit::Start()
{
    if (!mInitialized)
        return kAudioUninitializedErr;
    if (mRunning)
        return kAudioNoErr;
    OSStatus status = mDevice.Attach(this);
    if (status == kAudioNoErr)
        mRunning = true;
    return status;
}

OSStatus AudioOutputUnit::Stop()
{
    if (mRunning) {
        mDevice.Detach(this);
        mRunning = false;
    }
    return kAudioNoErr;
}

OSStatus AudioOutputUnit::SetVolume(float volume)
{
    if (!std::isfinite(volume) || volume < 0.0f)
        return kAudioParamErr;
    mVolume = volume;
    return kAudioNoErr;
}

void AudioOutputUnit::RenderAdd(float* out, uint32_t frames)
{
    if (mNotify)
        mNotify(mNotifyContext, kAudioUnitRenderAction_PreRender);
    if (mMixer) {
        uint32_t capacity = uint32_t(mMix.size() / 2);
        float volume = mVolume.load();
        for (uint32_t done = 0; done < frames;) {
            // A cycle larger than the mix buffer is done in slices: 2500 frames with room for 1024
            // go as 1024, 1024 and 452.
            uint32_t slice = frames - done < capacity ? frames - done : capacity;
            mMixer->Render(mMix.data(), slice);
            for (uint32_t i = 0; i < 2 * slice; ++i)
                out[2 * done + i] += mMix[i] * volume;
            done += slice;
        }
    }
    if (mNotify)
        mNotify(mNotifyContext, kAudioUnitRenderAction_PostRender);
}

} // namespace Nuzo
