/*
 * Keeps a list of sources and sums them into one output block. Attach, Detach and IsAttached hold
 * the render lock while they use the list; MixSources takes no lock itself and relies on its
 * caller to keep changes out.
 */
#include "AudioFakery/AudioOutputDevice.h"

#include <cstring>

namespace Nuzo {

OSStatus AudioOutputDevice::Attach(AudioRenderSource* source)
{
    OSStatus status = OpenOutput();
    if (status != kAudioNoErr)
        return status;
    RenderExclusion exclusion(*this);
    for (uint32_t i = 0; i < mSourceCount; ++i) {
        // A second entry would render the source twice per cycle.
        if (mSources[i] == source)
            return kAudioNoErr;
    }
    if (mSourceCount == kMaxSources)
        return kAudioParamErr;
    mSources[mSourceCount++] = source;
    return kAudioNoErr;
}

void AudioOutputDevice::Detach(AudioRenderSource* source)
{
    RenderExclusion exclusion(*this);
    for (uint32_t i = 0; i < mSourceCount; ++i) {
        if (mSources[i] == source) {
            // The last source fills the gap; the order is free to change because the sources are
            // only added up.
            mSources[i] = mSources[--mSourceCount];
            mSources[mSourceCount] = nullptr;
            return;
        }
    }
}

bool AudioOutputDevice::IsAttached(const AudioRenderSource* source)
{
    RenderExclusion exclusion(*this);
    for (uint32_t i = 0; i < mSourceCount; ++i) {
        if (mSources[i] == source)
            return true;
    }
    return false;
}

void AudioOutputDevice::MixSources(float* out, uint32_t frames)
{
    std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
    for (uint32_t i = 0; i < mSourceCount; ++i)
        mSources[i]->RenderAdd(out, frames);
}

} // namespace Nuzo
