/*
 * Plays caller-filled buffers through a converter into the device's mix and hands the used ones
 * back. In a render cycle RenderAdd fills its scratch from the converter, which pulls frames
 * through TakeQueuedFrames; a buffer thereby moves from mQueued to mPlaying to mPlayed. The queue
 * thread in ThreadMain returns played buffers, reports running-state changes and completes delayed
 * stops. mListLock guards the lists and mControlMutex the control calls; where both are needed,
 * mControlMutex is taken first.
 */
#include "AudioFakery/AudioQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

namespace Nuzo {

namespace {
// How long the queue thread sleeps when no wake-up reaches it; the render
// thread wakes it without a lock, so a wake-up can slip past a waiting thread.
constexpr auto kQueueThreadPoll = std::chrono::milliseconds(2);
constexpr uint32_t kScratchFrames = 1024;
} // namespace

std::unique_ptr<AudioQueue> AudioQueue::NewOutput(const AudioStreamBasicDescription& format,
                                                  AudioQueueOutputCallback callback, void* userData,
                                                  AudioOutputDevice& device, OSStatus* status)
{
    std::unique_ptr<AudioQueue> queue(new AudioQueue(format, callback, userData, device));
    queue->mConverter = AudioConverter::New(format, MakeFloatStereoFormat(device.SampleRate()), status);
    if (!queue->mConverter || callback == nullptr) {
        // A null callback with a playable format leaves the converter's kAudioNoErr in place,
        // which would make the null result look like success.
        if (*status == kAudioNoErr)
            *status = kAudioParamErr;
        return nullptr;
    }
    try {
        queue->mThread = std::thread(&AudioQueue::ThreadMain, queue.get());
    } catch (const std::system_error&) {
        // The system would make no more threads: no queue, as for a device
        // that is not there; the caller plays without it.
        *status = kAudioDeviceUnavailableErr;
        return nullptr;
    }
    return queue;
}

AudioQueue::AudioQueue(const AudioStreamBasicDescription& format, AudioQueueOutputCallback callback,
                       void* userData, AudioOutputDevice& device)
    : mFormat(format), mCallback(callback), mUserData(userData), mDevice(device),
      mScratch(2 * kScratchFrames, 0.0f)
{
}

AudioQueue::~AudioQueue()
{
    Stop(true);
    {
        // Set under the mutex, so the thread sees it either before it starts to wait or when it is
        // woken.
        std::lock_guard<std::mutex> guard(mWakeMutex);
        mQuit = true;
    }
    mWake.notify_one();
    if (mThread.joinable())
        mThread.join();
}

OSStatus AudioQueue::AddPropertyListener(uint32_t property, AudioQueuePropertyListenerProc proc, void* userData)
{
    if (property != kAudioQueueProperty_IsRunning || proc == nullptr)
        return kAudioParamErr;
    std::lock_guard<std::mutex> guard(mControlMutex);
    // Both change under one lock, so ThreadMain cannot pair one listener with another's data.
    mListener = proc;
    mListenerData = userData;
    return kAudioNoErr;
}

OSStatus AudioQueue::SetMagicCookie(const void* data, uint32_t size)
{
    // Linear PCM needs no codec set-up; the cookie is kept for completeness.
    std::lock_guard<std::mutex> guard(mControlMutex);
    const auto* bytes = static_cast<const uint8_t*>(data);
    mMagicCookie.assign(bytes, bytes + size);
    return kAudioNoErr;
}

OSStatus AudioQueue::SetParameter(uint32_t parameter, float value)
{
    if (parameter != kAudioQueueParam_Volume || !std::isfinite(value) || value < 0.0f)
        return kAudioParamErr;
    mVolume = value;
    return kAudioNoErr;
}

OSStatus AudioQueue::GetParameter(uint32_t parameter, float* value) const
{
    if (parameter != kAudioQueueParam_Volume)
        return kAudioParamErr;
    *value = mVolume.load();
    return kAudioNoErr;
}

OSStatus AudioQueue::AllocateBuffer(uint32_t capacity, AudioQueueBufferRef* buffer)
{
    if (capacity == 0)
        return kAudioParamErr;
    std::lock_guard<std::mutex> guard(mControlMutex);
    auto data = std::make_unique<uint8_t[]>(capacity); // value-initialised: zero-filled
    auto record = std::make_unique<AudioQueueBuffer>();
    record->mAudioDataBytesCapacity = capacity;
    record->mAudioData = data.get();
    *buffer = record.get();
    // The two vectors grow in step, entry i of one holding the samples of entry i of the other,
    // and FreeBuffer erases by that shared index. The record itself stays put on the heap, so the
    // reference handed out survives growth.
    mBuffers.push_back(std::move(record));
    mBufferData.push_back(std::move(data));
    return kAudioNoErr;
}

OSStatus AudioQueue::FreeBuffer(AudioQueueBufferRef buffer)
{
    std::lock_guard<std::mutex> guard(mControlMutex);
    {
        SpinLockGuard lists(mListLock);
        // A buffer that is playing, waiting or due for its callback must keep its memory, so
        // freeing it is refused.
        bool inUse = mHavePlaying && mPlaying.buffer == buffer;
        for (uint32_t i = 0; i < mQueuedCount; ++i)
            inUse = inUse || mQueued[i].buffer == buffer;
        for (uint32_t i = 0; i < mPlayedCount; ++i)
            inUse = inUse || mPlayed[i] == buffer;
        if (inUse)
            return kAudioParamErr;
    }
    for (size_t i = 0; i < mBuffers.size(); ++i) {
        if (mBuffers[i].get() == buffer) {
            mBuffers.erase(mBuffers.begin() + long(i));
            mBufferData.erase(mBufferData.begin() + long(i));
            return kAudioNoErr;
        }
    }
    return kAudioParamErr;
}

OSStatus AudioQueue::EnqueueBuffer(AudioQueueBufferRef buffer, uint32_t trimFramesAtStart,
                                   uint32_t trimFramesAtEnd)
{
    if (buffer == nullptr || buffer->mAudioDataByteSize > buffer->mAudioDataBytesCapacity)
        return kAudioParamErr;
    // The converter accepts only formats with one frame per packet, so packets can be counted as
    // frames.
    uint32_t frames = buffer->mAudioDataByteSize / mFormat.mBytesPerPacket;
    Entry entry;
    entry.buffer = buffer;
    entry.firstFrame = std::min(trimFramesAtStart, frames);
    // The end trim is capped by what the start trim leaves, so the range cannot turn negative. 100
    // frames trimmed by 30 and 90 give 30 to 30, an empty entry that TakeQueuedFrames retires
    // without playing.
    entry.endFrame = frames - std::min(trimFramesAtEnd, frames - entry.firstFrame);
    SpinLockGuard lists(mListLock);
    // A buffer can wait or play only once at a time. The output callback can enqueue the buffer it
    // receives, because ThreadMain has taken it off the played list by then.
    bool alreadyQueued = mHavePlaying && mPlaying.buffer == buffer;
    for (uint32_t i = 0; i < mQueuedCount; ++i)
        alreadyQueued = alreadyQueued || mQueued[i].buffer == buffer;
    if (alreadyQueued || mQueuedCount == kMaxBuffers)
        return kAudioParamErr;
    mQueued[mQueuedCount++] = entry;
    return kAudioNoErr;
}

OSStatus AudioQueue::Start()
{
    std::lock_guard<std::mutex> guard(mControlMutex);
    // A stop asked for before the start (a song shorter than what was
    // queued) still ends the queue once it has played out.
    OSStatus status = mDevice.Attach(this);
    if (status == kAudioNoErr)
        SetRunning(1);
    return status;
}

OSStatus AudioQueue::Pause()
{
    std::lock_guard<std::mutex> guard(mControlMutex);
    // Only the render cycle is left: the lists, the converter's position and mRunning stay, so
    // Start resumes where the sound broke off.
    mDevice.Detach(this);
    return kAudioNoErr;
}

OSStatus AudioQueue::Stop(bool immediate)
{
    std::lock_guard<std::mutex> guard(mControlMutex);
    if (!immediate) {
        SpinLockGuard lists(mListLock);
        // This only records the request. RenderAdd notices when the queue has run dry, and
        // ThreadMain then carries out the stop.
        mStopWhenDrained = true;
        return kAudioNoErr;
    }
    // Detach comes first because the converter is used by render cycles without a lock; it can be
    // reset only once none is inside the queue.
    mDevice.Detach(this);
    DropQueuedBuffers();
    SetRunning(0);
    return kAudioNoErr;
}

void AudioQueue::DropQueuedBuffers()
{
    SpinLockGuard lists(mListLock);
    mQueuedCount = 0;
    mHavePlaying = false;
    mPlayedCount = 0;
    mStopWhenDrained = false;
    mDrained = false;
    // The converter may still point into a dropped buffer and would otherwise play its remaining
    // frames after the next start.
    mConverter->Reset();
}

void AudioQueue::SetRunning(uint32_t running)
{
    // Only a real change is reported; starting a running queue again adds nothing.
    if (mRunning.exchange(running) != running) {
        mRunningReports.fetch_add(1);
        Wake();
    }
}

void AudioQueue::Wake()
{
    mWake.notify_one();
}

OSStatus AudioQueue::ConverterInput(AudioConverter*, uint32_t* ioPackets, AudioBufferList* data, void* userData)
{
    return static_cast<AudioQueue*>(userData)->TakeQueuedFrames(ioPackets, data);
}

OSStatus AudioQueue::TakeQueuedFrames(uint32_t* ioPackets, AudioBufferList* data)
{
    uint32_t wanted = *ioPackets;
    *ioPackets = 0;
    SpinLockGuard lists(mListLock);
    // The converter asks again only once it has used every frame handed out.
    while (true) {
        // A used-up buffer is retired at the next request, not when its last frames are handed
        // out: the converter reads them straight from the buffer, and an early return would let
        // the owner overwrite them.
        if (mHavePlaying && mPlaying.firstFrame >= mPlaying.endFrame) {
            if (mPlayedCount < kMaxBuffers)
                mPlayed[mPlayedCount++] = mPlaying.buffer;
            mHavePlaying = false;
        }
        if (!mHavePlaying) {
            // No packets and no error make the converter stop early, which RenderAdd treats as
            // silence.
            if (mQueuedCount == 0)
                return kAudioNoErr;
            mPlaying = mQueued[0];
            std::memmove(mQueued, mQueued + 1, sizeof(Entry) * (mQueuedCount - 1));
            --mQueuedCount;
            mHavePlaying = true;
            // Go round again, since the new entry may be empty after trimming and then has to be
            // retired as well.
            continue;
        }
        // One request never spans two buffers: 4096 wanted with 1000 left gives 1000, and the next
        // request moves on.
        uint32_t frames = std::min(wanted, mPlaying.endFrame - mPlaying.firstFrame);
        data->mNumberBuffers = 1;
        data->mBuffers[0].mNumberChannels = mFormat.mChannelsPerFrame;
        data->mBuffers[0].mData = static_cast<uint8_t*>(mPlaying.buffer->mAudioData) +
                                  size_t(mPlaying.firstFrame) * mFormat.mBytesPerPacket;
        data->mBuffers[0].mDataByteSize = frames * mFormat.mBytesPerPacket;
        mPlaying.firstFrame += frames;
        *ioPackets = frames;
        return kAudioNoErr;
    }
}

void AudioQueue::RenderAdd(float* out, uint32_t frames)
{
    float volume = mVolume.load();
    bool wake = false;
    for (uint32_t done = 0; done < frames;) {
        uint32_t slice = std::min(frames - done, kScratchFrames);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = 2;
        list.mBuffers[0].mDataByteSize = slice * 8;
        list.mBuffers[0].mData = mScratch.data();
        uint32_t produced = slice;
        mConverter->FillComplexBuffer(&AudioQueue::ConverterInput, this, &produced, &list);
        for (uint32_t i = 0; i < 2 * produced; ++i)
            out[2 * done + i] += mScratch[i] * volume;
        // The full slice is counted even if fewer frames were produced. The rest of it keeps what
        // other sources have added, so a starved queue contributes silence.
        done += slice;
    }
    {
        SpinLockGuard lists(mListLock);
        wake = mPlayedCount > 0;
        // mHavePlaying clears only when the converter asks beyond the last frame, so everything
        // has been taken by now. The stop is passed to the queue thread because Detach takes the
        // render lock, which is not for the render thread.
        if (mStopWhenDrained && !mHavePlaying && mQueuedCount == 0 && !mDrained) {
            mDrained = true;
            wake = true;
        }
    }
    if (wake)
        Wake();
}

bool AudioQueue::HasPendingWork()
{
    SpinLockGuard lists(mListLock);
    return mPlayedCount > 0 || mDrained || mRunningReports.load() > 0;
}

void AudioQueue::ThreadMain()
{
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mWakeMutex);
            // After a plain timeout the steps below run too, and pick up work whose wake-up was
            // missed.
            mWake.wait_for(lock, kQueueThreadPoll, [this] { return mQuit || HasPendingWork(); });
            if (mQuit)
                return;
        }
        // Raised before any work is taken off the lists, so WaitUntilIdle finds either the pending
        // work or this flag.
        mInCallback = true;
        bool drained = false;
        {
            SpinLockGuard lists(mListLock);
            std::swap(drained, mDrained);
        }
        if (drained) {
            std::lock_guard<std::mutex> guard(mControlMutex);
            bool stillStopping;
            {
                SpinLockGuard lists(mListLock);
                // Things may have changed since mDrained was set. Newly enqueued buffers keep the
                // queue running, with the request standing until they run out; an immediate stop
                // has already cleared it.
                stillStopping = mStopWhenDrained && !mHavePlaying && mQueuedCount == 0;
                mStopWhenDrained = mStopWhenDrained && !stillStopping;
            }
            if (stillStopping) {
                mDevice.Detach(this);
                mConverter->Reset();
                SetRunning(0);
            }
        }
        // Taking the whole count merges changes: a stop and a restart before this point give one
        // call, so the listener has to read the state from IsRunning.
        if (mRunningReports.exchange(0) > 0) {
            AudioQueuePropertyListenerProc listener;
            void* listenerData;
            {
                std::lock_guard<std::mutex> guard(mControlMutex);
                // Copied so that the listener runs without mControlMutex; it could not call Start
                // or Stop otherwise, as they lock that same non-recursive mutex.
                listener = mListener;
                listenerData = mListenerData;
            }
            if (listener)
                listener(listenerData, this, kAudioQueueProperty_IsRunning);
        }
        while (true) {
            AudioQueueBufferRef played = nullptr;
            {
                SpinLockGuard lists(mListLock);
                if (mPlayedCount > 0) {
                    // The oldest buffer goes back first. The callback runs after the lock is
                    // released, because EnqueueBuffer takes it again.
                    played = mPlayed[0];
                    std::memmove(mPlayed, mPlayed + 1, sizeof(AudioQueueBufferRef) * (mPlayedCount - 1));
                    --mPlayedCount;
                }
            }
            if (!played)
                break;
            try {
                mCallback(mUserData, this, played);
            } catch (const std::bad_alloc&) {
                // A refill that found no memory leaves the buffer out: the
                // sound thins or stops, the game goes on.
            }
        }
        mInCallback = false;
    }
}

bool AudioQueue::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The order of the checks matters: with the flag read first, ThreadMain could raise it and
        // take the work between the two reads, and the queue would look idle during a callback.
        if (!HasPendingWork() && !mInCallback.load())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

} // namespace Nuzo
