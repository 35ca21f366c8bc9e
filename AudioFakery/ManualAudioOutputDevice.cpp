/*
 * Mixes into a fresh buffer per call, holding the mutex that LockRender takes.
 */
#include "AudioFakery/ManualAudioOutputDevice.h"

namespace Nuzo {

ManualAudioOutputDevice::ManualAudioOutputDevice(double sampleRate, uint32_t maxFramesPerRender)
    : mSampleRate(sampleRate), mMaxFrames(maxFramesPerRender)
{
}

std::vector<float> ManualAudioOutputDevice::Render(uint32_t frames)
{
    // Longer requests are cut, so the result can be shorter than asked.
    if (frames > mMaxFrames)
        frames = mMaxFrames;
    std::vector<float> out(2 * size_t(frames));
    std::lock_guard<std::recursive_mutex> guard(mRenderMutex);
    MixSources(out.data(), frames);
    return out;
}

} // namespace Nuzo
