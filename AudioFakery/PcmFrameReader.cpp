/*
 * Decodes PCM bytes in two stages: Configure checks a format and stores its layout, then Read
 * locates a frame and passes each sample to ReadSample. Configure overwrites the layout even when
 * it returns false, so Read is valid only after a true result.
 */
#include "AudioFakery/PcmFrameReader.h"

#include "AudioFakery/ByteOrder.h"

#include <bit>

namespace Nuzo {

bool PcmFrameReader::Configure(const AudioStreamBasicDescription& format)
{
    if (format.mFormatID != kAudioFormatLinearPCM || format.mChannelsPerFrame < 1 ||
        format.mChannelsPerFrame > 2 || format.mBitsPerChannel % 8 != 0)
        return false;
    mIsFloat = (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0;
    mIsBigEndian = (format.mFormatFlags & kAudioFormatFlagIsBigEndian) != 0;
    mIsNonInterleaved = (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0;
    mChannels = format.mChannelsPerFrame;
    mBytesPerSample = format.mBitsPerChannel / 8;
    bool sizeOk = mIsFloat ? (mBytesPerSample == 4 || mBytesPerSample == 8)
                           : (mBytesPerSample >= 1 && mBytesPerSample <= 4);
    // Non-interleaved buffers hold one channel each, so a 16-bit stereo frame takes 2 bytes per
    // buffer instead of 4. Padded samples, such as 24 bits in 4 bytes, fail the comparison below.
    mBytesPerFrame = mIsNonInterleaved ? mBytesPerSample : mBytesPerSample * mChannels;
    return sizeOk && format.mBytesPerFrame == mBytesPerFrame;
}

float PcmFrameReader::ReadSample(const uint8_t* bytes) const
{
    uint64_t raw = ReadUnsigned(bytes, mBytesPerSample, mIsBigEndian);
    if (mIsFloat) {
        if (mBytesPerSample == 4)
            return std::bit_cast<float>(uint32_t(raw));
        return float(std::bit_cast<double>(raw));
    }
    // For 16 bits, shifting up and back by 48 turns 0x8000 into -32768, which gives exactly -1,
    // while 0x7FFF gives 32767/32768, just under 1.
    unsigned bits = mBytesPerSample * 8;
    // Sign-extend the integer and scale its full range to -1..1.
    int64_t value = int64_t(raw << (64 - bits)) >> (64 - bits);
    return float(double(value) / double(int64_t(1) << (bits - 1)));
}

StereoFrame PcmFrameReader::Read(const AudioBufferList& list, uint32_t index) const
{
    StereoFrame frame;
    if (mIsNonInterleaved) {
        frame.left = ReadSample(static_cast<const uint8_t*>(list.mBuffers[0].mData) + index * mBytesPerFrame);
        // Without a second channel or buffer, the left sample serves both sides.
        frame.right = mChannels == 2 && list.mNumberBuffers > 1
                          ? ReadSample(static_cast<const uint8_t*>(list.mBuffers[1].mData) + index * mBytesPerFrame)
                          : frame.left;
        return frame;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(list.mBuffers[0].mData) + index * mBytesPerFrame;
    frame.left = ReadSample(bytes);
    frame.right = mChannels == 2 ? ReadSample(bytes + mBytesPerSample) : frame.left;
    return frame;
}

} // namespace Nuzo
