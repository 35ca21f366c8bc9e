/*
 * Feeds one song from its file to the queue in buffers of one size. Open works out that size,
 * Prime reads the song's opening into buffers that are kept, and Start copies those into the play
 * buffers and enqueues them. After that, a play buffer the queue returns goes through
 * FeedAudioQueue, which reads on from mCurrentPacket and loops or ends the song. There is no lock
 * here: Start and FeedAudioQueue share that position and mDone, so the caller must keep them
 * apart.
 */
#include "NuzoAppFramework/audio/CoreAudioMusicStream.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/audio/StatusCheckedCall.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Nuzo {

CoreAudioMusicStream::CoreAudioMusicStream(int32_t id) : mId(id) {}

// Does not free queue buffers; Close or DisposeBuffers must have done that first.
CoreAudioMusicStream::~CoreAudioMusicStream()
{
    mFile.Close();
}

bool CoreAudioMusicStream::Open(const std::string& fileName)
{
    if (mFile.Open(fileName) != kAudioNoErr) {
        NuzoCommon::PrintDiagnostic("Cannot open music: %s\n", mFile.ErrorText().c_str());
        return false;
    }
    const AudioStreamBasicDescription& format = mFile.Format();
    uint32_t upperBound = mFile.PacketSizeUpperBound();
    // The bound is the divisor when the packets per buffer are worked out, so zero is refused
    // here.
    if (upperBound == 0) {
        NuzoCommon::PrintDiagnostic("Cannot open music %s: no packet size bound\n", fileName.c_str());
        mFile.Close();
        return false;
    }
    // About half a second of audio per buffer, within fixed limits.
    double halfSecond = double(upperBound) * format.mSampleRate / format.mFramesPerPacket * 0.5;
    // Capped before the cast, since converting a double too large for uint32_t is undefined.
    mBufferSize = halfSecond >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(halfSecond);
    if (mBufferSize > kMaxBufferSize && mBufferSize > upperBound)
        mBufferSize = kMaxBufferSize;
    if (mBufferSize < kMinBufferSize)
        mBufferSize = kMinBufferSize;
    // Rounded down so that a full read fits. With 4-byte packets of one frame at 44100 Hz, 4 *
    // 44100 * 0.5 = 88200 bytes lies within the limits and holds 22050 packets.
    mPacketsPerBuffer = mBufferSize / upperBound;
    if (mPacketsPerBuffer == 0) {
        NuzoCommon::PrintDiagnostic("Cannot open music %s: packets larger than a buffer\n", fileName.c_str());
        mFile.Close();
        return false;
    }
    mPacketCount = mFile.PacketCount();
    if (!mFile.MagicCookie().empty()) {
        mMagicCookie = mFile.MagicCookie();
        if (mFile.HasPacketTable()) {
            mPrimingFrames = mFile.PacketTable().mPrimingFrames;
            mRemainderFrames = mFile.PacketTable().mRemainderFrames;
        }
    }
    return true;
}

// packets comes back as the number really read, which may be below mPacketsPerBuffer. An error or
// an empty read returns false and leaves the buffer's byte size as it was.
bool CoreAudioMusicStream::ReadPacketsInto(AudioQueueBufferRef buffer, int64_t firstPacket, uint32_t* packets)
{
    uint32_t bytes = 0;
    *packets = mPacketsPerBuffer;
    OSStatus status = StatusCheckedCall(
        mFile.ReadPackets(firstPacket, packets, buffer->mAudioData, &bytes),
        "AudioFileReadPackets( mAudioFile, false, &numBytes, buffer->mPacketDescriptions, mCurrentPacket, "
        "&nPackets, buffer->mAudioData )");
    if (status != kAudioNoErr || *packets == 0)
        return false;
    buffer->mAudioDataByteSize = bytes;
    return true;
}

void CoreAudioMusicStream::Prime(AudioQueue* queue)
{
    for (AudioQueueBufferRef& buffer : mBuffers) {
        if (!buffer)
            StatusCheckedCall(queue->AllocateBuffer(mBufferSize, &buffer),
                              "AudioQueueAllocateBufferWithPacketDescriptions( queue, bufferSize )");
    }
    // The primed data stays valid until DisposeBuffers, so nothing is read again.
    if (mPrimedBuffers[0])
        return;
    mNumPrimedPackets = 0;
    for (AudioQueueBufferRef& buffer : mPrimedBuffers) {
        if (StatusCheckedCall(queue->AllocateBuffer(mBufferSize, &buffer),
                              "AudioQueueAllocateBufferWithPacketDescriptions( queue, bufferSize )") != 0)
            continue;
        uint32_t packets = 0;
        if (ReadPacketsInto(buffer, mNumPrimedPackets, &packets))
            mNumPrimedPackets += int32_t(packets);
    }
}

void CoreAudioMusicStream::Start(AudioQueue* queue, bool loop)
{
    Prime(queue);
    // Must be cleared before the leftover buffers are fed, or FeedAudioQueue would return at once.
    mDone = false;
    mLooping = loop;
    if (!mMagicCookie.empty())
        StatusCheckedCall(queue->SetMagicCookie(mMagicCookie.data(), uint32_t(mMagicCookie.size())),
                          "AudioQueueSetProperty( queue, kAudioQueueProperty_MagicCookie, cookie, size )");
    AudioQueueBufferRef unfilled[kNumBuffers] = {};
    for (int k = 0; k < kNumBuffers; ++k) {
        AudioQueueBufferRef play = mBuffers[k];
        AudioQueueBufferRef primed = mPrimedBuffers[k];
        if (!play)
            continue;
        if (!primed || primed->mAudioDataByteSize == 0 ||
            primed->mAudioDataByteSize > play->mAudioDataBytesCapacity) {
            unfilled[k] = play;
            continue;
        }
        // Copied rather than enqueued directly, so the primed data is intact for the next start
        // and the queue returns only buffers that OwnsPlayBuffer accepts.
        std::memcpy(play->mAudioData, primed->mAudioData, primed->mAudioDataByteSize);
        play->mAudioDataByteSize = primed->mAudioDataByteSize;
        StatusCheckedCall(queue->EnqueueBuffer(play, 0, 0), "AudioQueueEnqueueBuffer( queue, mBuffers[k], 0, NULL )");
    }
    mCurrentPacket = mNumPrimedPackets;
    // A song shorter than the primed buffers: the buffers left over carry
    // its loop (or end it) at once, so a short loop plays without a gap.
    for (AudioQueueBufferRef play : unfilled) {
        if (play)
            FeedAudioQueue(queue, play);
    }
}

void CoreAudioMusicStream::FeedAudioQueue(AudioQueue* queue, AudioQueueBufferRef buffer)
{
    if (mDone)
        return;
    // A song that fits in the primed buffers is at its end already: loop it
    // or let the queue stop, instead of leaving it waiting for ever.
    if (mCurrentPacket >= mPacketCount) {
        if (!mLooping) {
            FinishSong(queue);
            return;
        }
        mCurrentPacket = 0;
    }
    uint32_t packets = 0;
    int64_t first = mCurrentPacket;
    if (!ReadPacketsInto(buffer, first, &packets))
        return;
    uint32_t trimStart = first == 0 ? uint32_t(mPrimingFrames) : 0;
    mCurrentPacket += packets;
    // At 22050 packets per buffer, a song of 100000 has 66150 primed. The next read ends at 88200;
    // the one after takes the last 11800, reaches 100000 and so carries the end trim.
    uint32_t trimEnd = mCurrentPacket == mPacketCount ? uint32_t(mRemainderFrames) : 0;
    bool lastBuffer = mCurrentPacket == mPacketCount && !mLooping;
    // Wraps only after trimEnd is worked out, which needs the position as the read left it.
    if (mCurrentPacket == mPacketCount && mLooping)
        mCurrentPacket = 0;
    StatusCheckedCall(queue->EnqueueBuffer(buffer, trimStart, trimEnd),
                      "AudioQueueEnqueueBufferWithParameters( queue, buffer, 0, NULL, trimFramesAtStart, "
                      "trimFramesAtEnd, 0, NULL, NULL, NULL )");
    // Enqueued first, so the queue cannot drain and stop before the last buffer.
    if (lastBuffer)
        FinishSong(queue);
}

// The stop is not immediate: queued audio plays out first, and then the queue reports that it no
// longer runs. mDone keeps returned buffers from being refilled meanwhile.
void CoreAudioMusicStream::FinishSong(AudioQueue* queue)
{
    mDone = true;
    StatusCheckedCall(queue->Flush(), "AudioQueueFlush( queue )");
    StatusCheckedCall(queue->Stop(false), "AudioQueueStop( queue, false )");
}

bool CoreAudioMusicStream::OwnsPlayBuffer(AudioQueueBufferRef buffer) const
{
    // Null is refused first, because it would match a slot that holds no buffer.
    return buffer && std::find(std::begin(mBuffers), std::end(mBuffers), buffer) != std::end(mBuffers);
}

void CoreAudioMusicStream::DisposeBuffers(AudioQueue* queue)
{
    for (AudioQueueBufferRef* list : {mBuffers, mPrimedBuffers}) {
        for (int k = 0; k < kNumBuffers; ++k) {
            if (list[k] && queue)
                queue->FreeBuffer(list[k]);
            // An empty slot is what makes Prime allocate and read again for a new queue.
            list[k] = nullptr;
        }
    }
}

void CoreAudioMusicStream::Close(AudioQueue* queue)
{
    DisposeBuffers(queue);
    mFile.Close();
    mMagicCookie.clear();
}

} // namespace Nuzo
