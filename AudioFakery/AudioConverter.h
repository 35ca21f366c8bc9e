#pragma once
// Converts linear PCM of any layout and rate into the mixer's float stereo
// format, pulling source packets through an input callback as it goes. The
// callback hands out references to data it keeps (nothing is copied), so
// conversion allocates nothing on the render thread.

#include "AudioFakery/AudioTypes.h"
#include "AudioFakery/FrameResampler.h"
#include "AudioFakery/PcmFrameReader.h"

#include <memory>

namespace Nuzo {

class AudioConverter;

// Sets *ioNumberDataPackets to the packets it hands out (0 = none for now)
// and points ioData's buffers at them.
using AudioConverterInputProc = OSStatus (*)(AudioConverter* converter, uint32_t* ioNumberDataPackets,
                                             AudioBufferList* ioData, void* userData);

class AudioConverter {
public:
    // Null with *status set when the source cannot be converted, or the
    // destination is not float stereo interleaved.
    static std::unique_ptr<AudioConverter> New(const AudioStreamBasicDescription& source,
                                               const AudioStreamBasicDescription& destination,
                                               OSStatus* status);

    // Fills up to *ioOutputPackets frames of out's first buffer; on return
    // *ioOutputPackets holds the frames written. Stops early when the input
    // callback gives no packets.
    OSStatus FillComplexBuffer(AudioConverterInputProc proc, void* userData, uint32_t* ioOutputPackets,
                               AudioBufferList* out);
    // Forgets buffered input, for a new start of the same source.
    void Reset();

    const AudioStreamBasicDescription& SourceFormat() const { return mSource; }

private:
    AudioConverter() = default;
    bool FetchFrame(StereoFrame& frame, AudioConverterInputProc proc, void* userData);

    AudioStreamBasicDescription mSource;
    PcmFrameReader mReader;
    FrameResampler mResampler;
    AudioBufferList mInput;
    uint32_t mInputFrames = 0;
    uint32_t mInputIndex = 0;
    OSStatus mInputStatus = kAudioNoErr;
};

} // namespace Nuzo
