/*
 * Passes calls on to the bound FMOD channel, combined with the base values; until Bind supplies a
 * channel, setters do nothing and Play returns false.
 */
#include "NuzoAppFramework/audio/FMODSoundInstance.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

void FMODSoundInstance::Bind(FMOD::Channel* channel, float defaultFrequency)
{
    mChannel = channel;
    mDefaultFrequency = defaultFrequency;
}

void FMODSoundInstance::AdjustPitch(double semitones)
{
    // Computed from the default frequency, so repeated calls do not add up: 12 semitones on 22050
    // Hz give about 44100 Hz each time.
    if (mChannel)
        mChannel->setFrequency(float(mDefaultFrequency * std::pow(kSemitoneRatio, semitones)));
}

void FMODSoundInstance::SetVolume(double volume)
{
    if (mChannel)
        mChannel->setVolume(float(volume) * mBaseVolume);
}

void FMODSoundInstance::SetPan(int pan)
{
    // A pan of 5000 with a base of 0.25 gives 0.75; sums beyond either side are held at -1 or 1.
    if (mChannel)
        mChannel->setPan(std::clamp(float(pan) / 10000.0f + mBasePan, -1.0f, 1.0f));
}

bool FMODSoundInstance::Play(bool looping, bool)
{
    if (!mChannel)
        return false;
    mChannel->setLoopCount(looping ? -1 : 0);
    mChannel->setPaused(false);
    return true;
}

void FMODSoundInstance::Stop()
{
    if (mChannel)
        mChannel->stop();
}

bool FMODSoundInstance::IsPlaying()
{
    bool playing = false;
    return mChannel && mChannel->isPlaying(&playing) == FMOD::FMOD_OK && playing;
}

double FMODSoundInstance::GetVolume()
{
    float volume = 0.0f;
    if (!mChannel || mChannel->getVolume(&volume) != FMOD::FMOD_OK)
        return mBaseVolume;
    return volume;
}

} // namespace Nuzo
