#pragma once
// Reader for RIFF wave (".wav") files: the "fmt " and "data" chunks of
// integer or float PCM, read whole into memory. Other encodings and damaged
// files are refused with a reason.

#include "AudioFakery/AudioTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class WavFile {
public:
    OSStatus Load(const std::string& path);
    OSStatus Parse(const uint8_t* bytes, size_t size);

    // Little-endian, signed (8-bit data is turned signed on loading).
    const AudioStreamBasicDescription& Format() const { return mFormat; }
    const std::vector<uint8_t>& Data() const { return mData; }
    uint32_t FrameCount() const { return mFormat.mBytesPerFrame ? uint32_t(mData.size() / mFormat.mBytesPerFrame) : 0; }
    const std::string& ErrorText() const { return mErrorText; }

private:
    OSStatus ReadFormatChunk(const uint8_t* chunk, uint32_t size);
    OSStatus Fail(OSStatus status, const std::string& text);

    AudioStreamBasicDescription mFormat;
    std::vector<uint8_t> mData;
    std::string mErrorText;
};

} // namespace Nuzo
