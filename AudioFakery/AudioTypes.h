#pragma once
// The data types the audio layer shares with the framework: a stream format
// description, buffer lists and a status code. They keep the field layout the
// framework's sound and music code was written against, so that code reads
// the same on Linux as on the platform it came from.

#include <cstdint>

namespace Nuzo {

// Zero is success; anything else names a failure, often as four characters.
using OSStatus = int32_t;

constexpr uint32_t FourCharCode(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

constexpr uint32_t kAudioFormatLinearPCM = FourCharCode("lpcm");
constexpr uint32_t kAudioFormatAppleIMA4 = FourCharCode("ima4");

constexpr uint32_t kAudioFormatFlagIsFloat = 0x1;
constexpr uint32_t kAudioFormatFlagIsBigEndian = 0x2;
constexpr uint32_t kAudioFormatFlagIsSignedInteger = 0x4;
constexpr uint32_t kAudioFormatFlagIsPacked = 0x8;
constexpr uint32_t kAudioFormatFlagIsNonInterleaved = 0x20;

// Status codes of this layer.
constexpr OSStatus kAudioNoErr = 0;
constexpr OSStatus kAudioParamErr = -50;
constexpr OSStatus kAudioFileNotFoundErr = FourCharCode("fnf?");
constexpr OSStatus kAudioFileInvalidFileErr = FourCharCode("dta?");
constexpr OSStatus kAudioFileUnsupportedFormatErr = FourCharCode("fmt?");
constexpr OSStatus kAudioFormatMismatchErr = FourCharCode("!dat");
constexpr OSStatus kAudioDeviceUnavailableErr = FourCharCode("nodv");
constexpr OSStatus kAudioUninitializedErr = FourCharCode("unin");

// The 40-byte description of a stream's data.
struct AudioStreamBasicDescription {
    double mSampleRate = 0.0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;

    bool operator==(const AudioStreamBasicDescription&) const = default;
    // Every packet has the same size and frame count: the only kind this layer plays.
    bool HasFixedPackets() const { return mBytesPerPacket != 0 && mFramesPerPacket != 0; }
};
static_assert(sizeof(AudioStreamBasicDescription) == 40);

// The format every mixer bus and the output take: 32-bit float stereo,
// interleaved, at the output's sample rate.
AudioStreamBasicDescription MakeFloatStereoFormat(double sampleRate);

struct AudioBuffer {
    uint32_t mNumberChannels = 0;
    uint32_t mDataByteSize = 0;
    void* mData = nullptr;
};

// A list of up to kMaxBuffers buffers: one interleaved buffer, or one per
// channel for non-interleaved data.
struct AudioBufferList {
    static constexpr uint32_t kMaxBuffers = 8;
    uint32_t mNumberBuffers = 0;
    AudioBuffer mBuffers[kMaxBuffers];
};

// Render-action flags passed to render callbacks and render notifications.
constexpr uint32_t kAudioUnitRenderAction_PreRender = 0x4;
constexpr uint32_t kAudioUnitRenderAction_PostRender = 0x8;
constexpr uint32_t kAudioUnitRenderAction_OutputIsSilence = 0x10;

// A render callback: fills `frames` frames of `data` for one bus.
using AURenderCallback = OSStatus (*)(void* context, uint32_t* actionFlags, uint32_t bus,
                                      uint32_t frames, AudioBufferList* data);

} // namespace Nuzo
