/*
 * Plays a sound on a channel, either sample frames held in memory and resampled or a module
 * decoded by libxmp, and adds it to a stereo output. Bind starts a play from the sound's defaults;
 * a non-null mSound then means the channel is playing. The public setters change fields under the
 * system's lock, and Render picks them up on its next block. When the source runs short, Render
 * unbinds the channel and reports the end. Bind, Unbind, FetchSampleFrame and Render take no lock
 * themselves.
 */
#include "AudioFakery/AzimuthPan.h"
#include "AudioFakery/FmodSystem.h"

#include <algorithm>
#include <cmath>
#include <xmp.h>

namespace FMOD {

using Lock = std::lock_guard<std::recursive_mutex>;

void Channel::Bind(Sound* sound, bool paused, ChannelGroup* group)
{
    mSound = sound;
    mGroup = group;
    mPaused = paused;
    mLoopCount = 0;
    mVolume = sound->mDefaultVolume;
    mPan = sound->mDefaultPan;
    mFrequency = sound->mDefaultFrequency;
    mCallback = nullptr;
    mUserData = nullptr;
    mPosition = 0;
    mResampler.Reset();
}

// Clears only the sound. The callback and user data survive until the next Bind, which lets Render
// still report the end afterwards.
void Channel::Unbind()
{
    mSound = nullptr;
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    Lock lock(mSystem->mLock);
    // The value is stored even when nothing plays, though the result is then an invalid handle;
    // the next Bind overwrites it.
    mPaused = paused;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    Lock lock(mSystem->mLock);
    *paused = mPaused;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setLoopCount(int count)
{
    Lock lock(mSystem->mLock);
    // -1 repeats without end, 0 plays once, and n plays n + 1 times.
    if (count < -1)
        return FMOD_ERR_INVALID_PARAM;
    mLoopCount = count;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setVolume(float volume)
{
    Lock lock(mSystem->mLock);
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    Lock lock(mSystem->mLock);
    *volume = mVolume;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setPan(float pan)
{
    Lock lock(mSystem->mLock);
    mPan = std::clamp(pan, -1.0f, 1.0f);
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setFrequency(float frequency)
{
    Lock lock(mSystem->mLock);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(frequency > 0.0f))
        return FMOD_ERR_INVALID_PARAM;
    mFrequency = frequency;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::getFrequency(float* frequency)
{
    Lock lock(mSystem->mLock);
    *frequency = mFrequency;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::isPlaying(bool* playing)
{
    Lock lock(mSystem->mLock);
    *playing = mSound != nullptr;
    return FMOD_OK;
}

FMOD_RESULT Channel::stop()
{
    Lock lock(mSystem->mLock);
    // Stopping does not invoke the callback here; Render does so only when a sound runs out.
    Unbind();
    return FMOD_OK;
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    Lock lock(mSystem->mLock);
    mCallback = callback;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setUserData(void* data)
{
    Lock lock(mSystem->mLock);
    mUserData = data;
    return FMOD_OK;
}

FMOD_RESULT Channel::getUserData(void** data)
{
    Lock lock(mSystem->mLock);
    *data = mUserData;
    return FMOD_OK;
}

FMOD_RESULT Channel::getIndex(int* index)
{
    *index = mIndex;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT unit)
{
    Lock lock(mSystem->mLock);
    if (!mSound)
        return FMOD_ERR_INVALID_HANDLE;
    // Only module streams can be moved, and only by position in their order list.
    if (!mSound->mIsStream || unit != FMOD_TIMEUNIT_MODORDER)
        return FMOD_ERR_FORMAT;
    int result = xmp_set_position(static_cast<xmp_context>(mSound->mModule), int(position));
    return result < 0 ? FMOD_ERR_INVALID_PARAM : FMOD_OK;
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group)
{
    Lock lock(mSystem->mLock);
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    mGroup = group;
    return mSound ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

// Hands the resampler one source frame, rewinding while loops remain. Three frames with a loop
// count of 1 give 0, 1, 2, 0, 1, 2 and then false. The test for zero frames keeps an endless loop
// from reading an empty sound.
bool Channel::FetchSampleFrame(Nuzo::StereoFrame& frame)
{
    uint32_t frames = uint32_t(mSound->mFrames.size() / 2);
    if (mPosition >= frames) {
        if (mLoopCount == 0 || frames == 0)
            return false;
        if (mLoopCount > 0)
            --mLoopCount;
        mPosition = 0;
    }
    frame.left = mSound->mFrames[2 * mPosition];
    frame.right = mSound->mFrames[2 * mPosition + 1];
    ++mPosition;
    return true;
}

void Channel::Render(float* out, uint32_t frames, std::vector<float>& mix, std::vector<int16_t>& moduleScratch,
                     float masterVolume)
{
    if (!mSound || mPaused)
        return;
    uint32_t produced = 0;
    if (mSound->mIsStream) {
        // libxmp counts plays of the song: 0 never stops, n stops after n.
        int loops = mLoopCount < 0 ? 0 : mLoopCount + 1;
        auto module = static_cast<xmp_context>(mSound->mModule);
        // A stereo frame of 16-bit samples is 4 bytes, so the scratch buffer must hold 2 * frames
        // values. A non-zero result leaves produced at 0, which ends the channel below.
        if (xmp_play_buffer(module, moduleScratch.data(), int(frames * 4), loops) == 0) {
            for (uint32_t i = 0; i < 2 * frames; ++i)
                mix[i] = float(moduleScratch[i]) / 32768.0f;
            produced = frames;
        }
    } else {
        // The step is source frames per output frame: 22050 on a 44100 device gives 0.5.
        mResampler.SetStep(double(mFrequency) / mSystem->mDevice.SampleRate());
        produced = mResampler.Produce(mix.data(), frames, [this](Nuzo::StereoFrame& f) { return FetchSampleFrame(f); });
    }
    // The master group counts as 1 here, as masterVolume is a separate factor.
    float groupVolume = mGroup && mGroup != mSystem->mMasterGroup.get() ? mGroup->mVolume : 1.0f;
    float gain = mVolume * groupVolume * masterVolume;
    // A pan of 0.5 becomes 90 degrees, giving left 0.5 and right 1.
    Nuzo::StereoGains sides = Nuzo::StereoGainsForAzimuth(mPan * 180.0f);
    for (uint32_t i = 0; i < produced; ++i) {
        out[2 * i] += mix[2 * i] * gain * sides.left;
        out[2 * i + 1] += mix[2 * i + 1] * gain * sides.right;
    }
    if (produced < frames) {
        // Unbinding comes first, so the callback sees the channel as stopped, and a sound it binds
        // here is not cleared afterwards.
        Unbind();
        if (mCallback)
            mCallback(this, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
    }
}

} // namespace FMOD
