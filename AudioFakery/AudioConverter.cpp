/*
 * Pulls source packets through a callback, decodes them into stereo frames and resamples these
 * into the caller's float buffer. FillComplexBuffer drives the resampler, which asks FetchFrame
 * for one frame at a time; FetchFrame calls the input callback only when the frames last handed
 * out are used up. The place in that input is kept between calls, so leftover frames open the next
 * fill unless Reset drops them.
 */
#include "AudioFakery/AudioConverter.h"

namespace Nuzo {

namespace {
// Source frames asked for at a time; the callback may give fewer.
constexpr uint32_t kInputRequestFrames = 4096;
} // namespace

AudioStreamBasicDescription MakeFloatStereoFormat(double sampleRate)
{
    AudioStreamBasicDescription format;
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
    // Two channels of 4-byte floats make 8 bytes a frame, and linear PCM has one frame to a
    // packet.
    format.mBytesPerPacket = 8;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = 8;
    format.mChannelsPerFrame = 2;
    format.mBitsPerChannel = 32;
    return format;
}

std::unique_ptr<AudioConverter> AudioConverter::New(const AudioStreamBasicDescription& source,
                                                    const AudioStreamBasicDescription& destination,
                                                    OSStatus* status)
{
    std::unique_ptr<AudioConverter> converter(new AudioConverter);
    if (!(destination == MakeFloatStereoFormat(destination.mSampleRate)) || destination.mSampleRate <= 0.0) {
        *status = kAudioFormatMismatchErr;
        return nullptr;
    }
    if (!source.HasFixedPackets() || source.mFramesPerPacket != 1 || source.mSampleRate <= 0.0 ||
        !converter->mReader.Configure(source)) {
        *status = kAudioFileUnsupportedFormatErr;
        return nullptr;
    }
    converter->mSource = source;
    // The step is source frames per output frame: 22050 Hz into 44100 Hz gives 0.5.
    converter->mResampler.SetStep(source.mSampleRate / destination.mSampleRate);
    *status = kAudioNoErr;
    return converter;
}

void AudioConverter::Reset()
{
    mResampler.Reset();
    mInputFrames = 0;
    mInputIndex = 0;
}

bool AudioConverter::FetchFrame(StereoFrame& frame, AudioConverterInputProc proc, void* userData)
{
    if (mInputIndex >= mInputFrames) {
        uint32_t packets = kInputRequestFrames;
        mInput = AudioBufferList();
        OSStatus status = proc(this, &packets, &mInput, userData);
        mInputIndex = 0;
        // After a failed callback the packet count is ignored and the input counts as empty.
        mInputFrames = status == kAudioNoErr && mInput.mNumberBuffers > 0 ? packets : 0;
        if (status != kAudioNoErr)
            mInputStatus = status;
        // Never trust a count the buffers cannot hold.
        for (uint32_t i = 0; i < mInput.mNumberBuffers && i < AudioBufferList::kMaxBuffers; ++i) {
            // Only whole frames count, and the smallest buffer sets the limit: 20 bytes at 8 bytes
            // a frame give 2.
            uint32_t fit = mInput.mBuffers[i].mDataByteSize / mReader.BytesPerFrame();
            if (fit < mInputFrames)
                mInputFrames = fit;
        }
        if (mInputFrames == 0)
            return false;
    }
    frame = mReader.Read(mInput, mInputIndex++);
    return true;
}

OSStatus AudioConverter::FillComplexBuffer(AudioConverterInputProc proc, void* userData,
                                           uint32_t* ioOutputPackets, AudioBufferList* out)
{
    uint32_t room = out->mNumberBuffers > 0 ? out->mBuffers[0].mDataByteSize / 8 : 0;
    uint32_t wanted = *ioOutputPackets < room ? *ioOutputPackets : room;
    mInputStatus = kAudioNoErr;
    auto fetch = [&](StereoFrame& frame) { return FetchFrame(frame, proc, userData); };
    *ioOutputPackets = mResampler.Produce(static_cast<float*>(out->mBuffers[0].mData), wanted, fetch);
    // Input that merely runs dry gives kAudioNoErr with a smaller frame count; an error here came
    // from the callback.
    return mInputStatus;
}

} // namespace Nuzo
