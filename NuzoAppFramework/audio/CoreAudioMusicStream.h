#pragma once
// One loaded song: its open file and the queue buffers it cycles. The first
// three buffers are read once when the song is primed and kept, so starting
// a song reads nothing from the file on the main thread.

#include "AudioFakery/AudioQueue.h"
#include "AudioFakery/CafFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class CoreAudioMusicStream {
public:
    static constexpr int kNumBuffers = 3;
    static constexpr uint32_t kMaxBufferSize = 327680;
    static constexpr uint32_t kMinBufferSize = 16384;

    explicit CoreAudioMusicStream(int32_t id);
    ~CoreAudioMusicStream();
    CoreAudioMusicStream(const CoreAudioMusicStream&) = delete;
    CoreAudioMusicStream& operator=(const CoreAudioMusicStream&) = delete;

    // False, with the reason printed, when the file cannot be streamed.
    bool Open(const std::string& fileName);
    const AudioStreamBasicDescription& Format() const { return mFile.Format(); }
    int32_t Id() const { return mId; }
    uint32_t BufferSize() const { return mBufferSize; }
    uint32_t PacketsPerBuffer() const { return mPacketsPerBuffer; }
    int32_t PrimingFrames() const { return mPrimingFrames; }
    int32_t RemainderFrames() const { return mRemainderFrames; }

    void Prime(AudioQueue* queue);
    void Start(AudioQueue* queue, bool loop);
    // Queue thread: refills a play buffer that came back and enqueues it.
    void FeedAudioQueue(AudioQueue* queue, AudioQueueBufferRef buffer);
    bool OwnsPlayBuffer(AudioQueueBufferRef buffer) const;
    // Frees the queue buffers; with no queue left, only forgets them.
    void DisposeBuffers(AudioQueue* queue);
    void Close(AudioQueue* queue);

private:
    void FinishSong(AudioQueue* queue);
    bool ReadPacketsInto(AudioQueueBufferRef buffer, int64_t firstPacket, uint32_t* packets);

    int32_t mId;
    CafFile mFile;
    std::vector<uint8_t> mMagicCookie;
    AudioQueueBufferRef mBuffers[kNumBuffers] = {};
    AudioQueueBufferRef mPrimedBuffers[kNumBuffers] = {};
    uint32_t mBufferSize = 0;
    int32_t mNumPrimedPackets = 0;
    int64_t mCurrentPacket = 0;
    uint32_t mPacketsPerBuffer = 0;
    int64_t mPacketCount = 0;
    int32_t mPrimingFrames = 0;
    int32_t mRemainderFrames = 0;
    bool mDone = true;
    bool mLooping = false;
};

} // namespace Nuzo
