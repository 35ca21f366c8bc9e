#pragma once
// Reads one frame of linear PCM (any sample size and byte order the stream
// format allows, interleaved or not) as a stereo pair of floats in -1..1.
// Mono is sent to both sides.

#include "AudioFakery/AudioTypes.h"

namespace Nuzo {

struct StereoFrame {
    float left = 0.0f;
    float right = 0.0f;
};

class PcmFrameReader {
public:
    // False when the format is not linear PCM with one or two channels.
    bool Configure(const AudioStreamBasicDescription& format);
    // Frame `index` of the data in `list`; the caller keeps index in range.
    StereoFrame Read(const AudioBufferList& list, uint32_t index) const;
    uint32_t BytesPerFrame() const { return mBytesPerFrame; }

private:
    float ReadSample(const uint8_t* bytes) const;

    uint32_t mChannels = 0;
    uint32_t mBytesPerSample = 0;
    uint32_t mBytesPerFrame = 0;
    bool mIsFloat = false;
    bool mIsBigEndian = false;
    bool mIsNonInterleaved = false;
};

} // namespace Nuzo
