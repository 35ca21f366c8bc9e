/*
 * Plays one song at a time through a single output queue and moves between songs by fading.
 * PlayMusic starts a song at once when none is current; otherwise it parks the new one in mNext
 * and fades the old one out. Update steps the volume, stops the queue at the end of the fade and
 * starts the parked song once the queue has reported its stop. The queue's own thread comes in
 * through the two static callbacks, which share mCurrent and mIsRunning with the main thread.
 */
#include "NuzoAppFramework/audio/CoreAudioMusicInterface.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/audio/CoreAudioMusicStream.h"
#include "NuzoAppFramework/audio/StatusCheckedCall.h"

namespace Nuzo {

CoreAudioMusicInterface::CoreAudioMusicInterface(AudioOutputDevice& device) : mDevice(device)
{
    mDefaultFadeIn = kDefaultFadeIn;
    mDefaultFadeOut = kDefaultFadeOut;
}

CoreAudioMusicInterface::~CoreAudioMusicInterface()
{
    DisposeQueue();
    for (auto& [id, song] : mSongs)
        delete song;
}

// mRequestedSong is -1 when nothing is wanted. Disabling keeps the request, so a later
// Enable(true) starts that song again with the same fade-in and loop setting.
void CoreAudioMusicInterface::Enable(bool on)
{
    if (on) {
        if (mEnabled)
            return;
        CreateQueue();
        mEnabled = true;
        if (mRequestedSong >= 0)
            PlayMusic(mRequestedSong, 0, 0.0f, mRequestedFadeIn, mRequestedLoop);
        return;
    }
    if (!mEnabled)
        return;
    mEnabled = false;
    DisposeQueue();
}

// Does nothing until a loaded song has set mFormat; LoadMusic calls it again then. Every song is
// primed here because its buffers belong to one queue and go away with it.
void CoreAudioMusicInterface::CreateQueue()
{
    if (mQueue || mFormat.mFormatID == 0)
        return;
    OSStatus status = kAudioNoErr;
    mQueue = AudioQueue::NewOutput(mFormat, &CoreAudioMusicInterface::AudioQueueCallbackStub, this, mDevice, &status);
    StatusCheckedCall(status, "AudioQueueNewOutput( &mFormat, &CoreAudioMusicInterface::AudioQueueCallbackStub, "
                              "this, NULL, NULL, 0, &mQueue )");
    if (!mQueue)
        return;
    StatusCheckedCall(mQueue->AddPropertyListener(kAudioQueueProperty_IsRunning,
                                                  &CoreAudioMusicInterface::AudioQueuePropertyListenerStub, this),
                      "AudioQueueAddPropertyListener( mQueue, kAudioQueueProperty_IsRunning, "
                      "&CoreAudioMusicInterface::AudioQueuePropertyListenerStub, this )");
    for (auto& [id, song] : mSongs)
        song->Prime(mQueue.get());
}

void CoreAudioMusicInterface::DisposeQueue()
{
    if (!mQueue)
        return;
    {
        // Clearing mCurrent under the lock makes later callbacks feed nothing. The lock is dropped
        // before the queue is destroyed, since a callback still in progress needs mFeedLock to
        // finish.
        CritSectLock lock(mFeedLock);
        if (mCurrent) {
            mCurrent = nullptr;
            mQueue->Stop(true);
        }
    }
    // The queue thread finishes any callback and stops with the queue, which
    // frees its buffers; the songs only forget theirs.
    std::unique_ptr<AudioQueue> queue = std::move(mQueue);
    queue->Stop(true);
    StatusCheckedCall(0, "AudioQueueDispose( mQueue, true )");
    queue.reset();
    for (auto& [id, song] : mSongs)
        song->DisposeBuffers(nullptr);
    mIsRunning = 0;
}

// The new song is opened and its format checked before an old one with the same id is closed, so a
// failed load leaves the old song in place. The first song's format stays in force even after all
// songs are unloaded.
bool CoreAudioMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    auto* song = new CoreAudioMusicStream(songId);
    if (!song->Open(fileName)) {
        delete song;
        return false;
    }
    // Every song shares the one queue and so its format.
    if (mFormat.mFormatID != 0 && !(song->Format() == mFormat)) {
        NuzoCommon::PrintDiagnostic("Cannot load music %s: its format differs from the first song's\n", fileName.c_str());
        delete song;
        return false;
    }
    auto existing = mSongs.find(songId);
    if (existing != mSongs.end())
        CloseSong(existing);
    mSongs[songId] = song;
    if (mFormat.mFormatID == 0)
        mFormat = song->Format();
    if (mEnabled) {
        if (!mQueue)
            CreateQueue();
        else
            song->Prime(mQueue.get());
    }
    return true;
}

// fadeOut applies to the song that leaves and fadeIn to the one that enters; the second argument
// is ignored. An unknown id gives a null song, so the current one ends with nothing to follow.
void CoreAudioMusicInterface::PlayMusic(int songId, int, float fadeOut, float fadeIn, bool loop)
{
    mRequestedSong = songId;
    mRequestedFadeIn = fadeIn;
    mRequestedLoop = loop;
    if (!mEnabled)
        return;
    auto entry = mSongs.find(songId);
    CoreAudioMusicStream* song = entry == mSongs.end() ? nullptr : entry->second;
    CritSectLock lock(mFeedLock);
    if (song == mCurrent)
        return;
    if (!mCurrent) {
        StartSong(song, loop, fadeIn);
        return;
    }
    mNext = song;
    mNextFadeIn = fadeIn;
    mNextLoop = loop;
    BeginFadeOut(fadeOut);
}

void CoreAudioMusicInterface::StartSong(CoreAudioMusicStream* song, bool loop, float fadeIn)
{
    if (!mQueue || !song)
        return;
    mFadeTarget = mMusicVolume;
    mVolume = 0.0;
    // Gain added per Update: volume 0.8 with a fade-in of 0.5 s gives 0.8 / 0.5 / 100 = 0.016,
    // about 50 steps.
    mFadeStep = mMusicVolume / fadeIn / kUpdatesPerSecond;
    mCurrent = song;
    song->Start(mQueue.get(), loop);
    SetQueueVolume();
    StatusCheckedCall(mQueue->Start(), "AudioQueueStart( mQueue, NULL )");
    // Running from here on; a switch waits until the queue reports otherwise.
    mIsRunning = mQueue->IsRunning();
}

// At zero volume the step would be zero too, and Update would never bring the song to its end, so
// that case stops at once, as does a zero fadeOut.
void CoreAudioMusicInterface::BeginFadeOut(float fadeOut)
{
    if (mVolume > 0.0 && fadeOut > 0.0f) {
        mFadeTarget = 0.0;
        mFadeStep = (0.0 - mVolume) / fadeOut / kUpdatesPerSecond;
    } else {
        StopQueueNow();
    }
}

// Call with mFeedLock held. mCurrent goes first, so buffers handed back by the stop are not
// refilled. mIsRunning is left for the listener to change.
void CoreAudioMusicInterface::StopQueueNow()
{
    mCurrent = nullptr;
    if (mQueue)
        mQueue->Stop(true);
}

void CoreAudioMusicInterface::SetQueueVolume()
{
    StatusCheckedCall(mQueue->SetParameter(kAudioQueueParam_Volume, float(mVolume)),
                      "AudioQueueSetParameter( mQueue, kAudioQueueParam_Volume, gain )");
}

void CoreAudioMusicInterface::StopMusic(float fadeOut)
{
    // Forgets the request, so enabling later does not bring the song back.
    mRequestedSong = -1;
    CritSectLock lock(mFeedLock);
    if (mCurrent)
        BeginFadeOut(fadeOut);
}

void CoreAudioMusicInterface::PauseMusic()
{
    CritSectLock lock(mFeedLock);
    if (mCurrent && mQueue)
        StatusCheckedCall(mQueue->Pause(), "AudioQueuePause( mQueue )");
}

void CoreAudioMusicInterface::ResumeMusic()
{
    CritSectLock lock(mFeedLock);
    if (mCurrent && mQueue)
        StatusCheckedCall(mQueue->Start(), "AudioQueueStart( mQueue, NULL )");
}

void CoreAudioMusicInterface::CloseSong(std::map<int, CoreAudioMusicStream*>::iterator entry)
{
    CoreAudioMusicStream* song = entry->second;
    {
        CritSectLock lock(mFeedLock);
        // A song cannot be closed under the queue that plays it.
        if (mCurrent == song)
            StopQueueNow();
        if (mNext == song)
            mNext = nullptr;
        song->Close(mQueue.get());
    }
    // Neither mCurrent nor mNext points to the song now, so no callback can reach it and the lock
    // is not needed.
    delete song;
    mSongs.erase(entry);
}

void CoreAudioMusicInterface::UnloadMusic(int songId)
{
    auto entry = mSongs.find(songId);
    if (entry != mSongs.end())
        CloseSong(entry);
}

void CoreAudioMusicInterface::UnloadAllMusic()
{
    while (!mSongs.empty())
        CloseSong(mSongs.begin());
}

// A song still counts as playing while paused or fading out; one waiting in mNext does not.
bool CoreAudioMusicInterface::IsPlaying(int songId)
{
    CritSectLock lock(mFeedLock);
    return mCurrent && mCurrent->Id() == songId;
}

void CoreAudioMusicInterface::SetVolume(float volume)
{
    mMusicVolume = volume;
    mVolume = volume;
    CritSectLock lock(mFeedLock);
    if (mCurrent && mQueue)
        SetQueueVolume();
}

void CoreAudioMusicInterface::Update()
{
    if (!mEnabled)
        return;
    CritSectLock lock(mFeedLock);
    if (mCurrent && mFadeStep > 0.0) {
        double volume = mVolume + mFadeStep;
        // Clamps the last step: at 0.79 with a step of 0.016, the sum 0.806 passes a target of
        // 0.8, so 0.8 is applied and the fade ends.
        if (volume > mFadeTarget) {
            mFadeStep = 0.0;
            volume = mFadeTarget;
        }
        mVolume = volume;
        SetQueueVolume();
    } else if (mCurrent && mFadeStep < 0.0) {
        double volume = mVolume + mFadeStep;
        if (volume < mFadeTarget) {
            mFadeStep = 0.0;
            StopQueueNow();
        } else {
            mVolume = volume;
            SetQueueVolume();
        }
    }
    // Waits for the listener's zero, because the listener clears mCurrent on a stop and could drop
    // a song started too early.
    if (!mCurrent && mIsRunning.load() == 0 && mNext) {
        CoreAudioMusicStream* next = mNext;
        mNext = nullptr;
        StartSong(next, mNextLoop, mNextFadeIn);
    }
}

// context is the object CreateQueue passed in. A buffer not refilled here stays out of the queue
// until its song's Start enqueues it again.
void CoreAudioMusicInterface::AudioQueueCallbackStub(void* context, AudioQueue* queue, AudioQueueBufferRef buffer)
{
    auto* self = static_cast<CoreAudioMusicInterface*>(context);
    CritSectLock lock(self->mFeedLock);
    if (self->mCurrent && self->mCurrent->OwnsPlayBuffer(buffer))
        self->mCurrent->FeedAudioQueue(queue, buffer);
}

void CoreAudioMusicInterface::AudioQueuePropertyListenerStub(void* context, AudioQueue* queue, uint32_t property)
{
    if (property != kAudioQueueProperty_IsRunning)
        return;
    auto* self = static_cast<CoreAudioMusicInterface*>(context);
    CritSectLock lock(self->mFeedLock);
    self->mIsRunning = queue->IsRunning();
    // A song that ends by itself is noticed here: its stream asks the queue to stop, and clearing
    // mCurrent then lets Update start mNext.
    if (self->mIsRunning.load() == 0)
        self->mCurrent = nullptr;
}

} // namespace Nuzo
