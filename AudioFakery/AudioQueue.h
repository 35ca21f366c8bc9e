#pragma once
// An output queue for streamed music. The owner allocates buffers, fills
// them and enqueues them (optionally trimming frames at either end); the
// output device's render cycle plays them in order through a converter to
// float stereo; each played buffer goes back to the owner through the
// output callback, which runs on the queue's own thread together with the
// running-state listener.
//
// Threads: control calls (Start, Pause, Stop, volume, buffers) come from the
// owner's thread; Enqueue also from the queue thread inside the callback.
// The render cycle touches only the buffer lists, under a spin lock held
// for a few instructions, and allocates nothing.

#include "AudioFakery/AudioConverter.h"
#include "AudioFakery/AudioOutputDevice.h"
#include "AudioFakery/SpinLock.h"

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Nuzo {

constexpr uint32_t kAudioQueueProperty_IsRunning = FourCharCode("aqrn");
constexpr uint32_t kAudioQueueProperty_MagicCookie = FourCharCode("aqmc");
constexpr uint32_t kAudioQueueParam_Volume = 1;

struct AudioQueueBuffer {
    uint32_t mAudioDataBytesCapacity = 0;
    void* mAudioData = nullptr;
    uint32_t mAudioDataByteSize = 0;
    void* mUserData = nullptr;
};
using AudioQueueBufferRef = AudioQueueBuffer*;

class AudioQueue;
using AudioQueueOutputCallback = void (*)(void* userData, AudioQueue* queue, AudioQueueBufferRef buffer);
using AudioQueuePropertyListenerProc = void (*)(void* userData, AudioQueue* queue, uint32_t property);

class AudioQueue final : private AudioRenderSource {
public:
    static constexpr uint32_t kMaxBuffers = 16;

    // Null with *status set when the format cannot be played.
    static std::unique_ptr<AudioQueue> NewOutput(const AudioStreamBasicDescription& format,
                                                 AudioQueueOutputCallback callback, void* userData,
                                                 AudioOutputDevice& device, OSStatus* status);
    // Stops at once and joins the queue thread; buffers are freed with it.
    ~AudioQueue();
    AudioQueue(const AudioQueue&) = delete;
    AudioQueue& operator=(const AudioQueue&) = delete;

    OSStatus AddPropertyListener(uint32_t property, AudioQueuePropertyListenerProc proc, void* userData);
    // kAudioQueueProperty_IsRunning: 1 from Start until the queue stops.
    uint32_t IsRunning() const { return mRunning.load(); }
    OSStatus SetMagicCookie(const void* data, uint32_t size);
    OSStatus SetParameter(uint32_t parameter, float value);
    OSStatus GetParameter(uint32_t parameter, float* value) const;

    OSStatus AllocateBuffer(uint32_t capacity, AudioQueueBufferRef* buffer);
    OSStatus FreeBuffer(AudioQueueBufferRef buffer);
    OSStatus EnqueueBuffer(AudioQueueBufferRef buffer, uint32_t trimFramesAtStart = 0,
                           uint32_t trimFramesAtEnd = 0);

    OSStatus Start();
    OSStatus Pause();
    // Immediate: drops what is queued (no callbacks for it). Otherwise the
    // queue stops once everything queued has played.
    OSStatus Stop(bool immediate);
    // Lets the last, partly filled buffers play out; nothing is held back here.
    OSStatus Flush() { return kAudioNoErr; }

    // For tests: waits until every played buffer has been handed back and
    // every running-state change reported. False on timeout.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Entry {
        AudioQueueBufferRef buffer = nullptr;
        uint32_t firstFrame = 0;
        uint32_t endFrame = 0;
    };

    AudioQueue(const AudioStreamBasicDescription& format, AudioQueueOutputCallback callback, void* userData,
               AudioOutputDevice& device);
    void RenderAdd(float* out, uint32_t frames) override;
    static OSStatus ConverterInput(AudioConverter* converter, uint32_t* ioPackets, AudioBufferList* data,
                                   void* userData);
    OSStatus TakeQueuedFrames(uint32_t* ioPackets, AudioBufferList* data);
    void ThreadMain();
    void Wake();
    void SetRunning(uint32_t running);
    void DropQueuedBuffers();
    bool HasPendingWork();

    AudioStreamBasicDescription mFormat;
    AudioQueueOutputCallback mCallback;
    void* mUserData;
    AudioOutputDevice& mDevice;
    std::unique_ptr<AudioConverter> mConverter;
    std::vector<float> mScratch;
    std::vector<std::unique_ptr<AudioQueueBuffer>> mBuffers;
    std::vector<std::unique_ptr<uint8_t[]>> mBufferData;
    std::vector<uint8_t> mMagicCookie;

    AudioQueuePropertyListenerProc mListener = nullptr;
    void* mListenerData = nullptr;

    // Guarded by mListLock: what is queued, what is playing, what has played.
    SpinLock mListLock;
    Entry mQueued[kMaxBuffers];
    uint32_t mQueuedCount = 0;
    Entry mPlaying;
    bool mHavePlaying = false;
    AudioQueueBufferRef mPlayed[kMaxBuffers] = {};
    uint32_t mPlayedCount = 0;
    bool mStopWhenDrained = false;
    bool mDrained = false;

    std::mutex mControlMutex;
    std::atomic<uint32_t> mRunning{0};
    std::atomic<float> mVolume{1.0f};
    std::atomic<uint32_t> mRunningReports{0};
    std::atomic<bool> mInCallback{false};

    std::mutex mWakeMutex;
    std::condition_variable mWake;
    bool mQuit = false;
    std::thread mThread;
};

} // namespace Nuzo
