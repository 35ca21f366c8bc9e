/*
 * Plays one song at a time on one FMOD channel and fades between songs through the volume of a
 * channel group. PlayMusic either starts a song at once or queues it behind a fade-out; Update
 * moves the fade, stops the old song at zero and starts the queued one. Songs and the last request
 * are remembered while disabled, so Enable(true) can open the streams and take the music up again.
 * Update has to be called regularly for fades and switches to happen.
 */
#include "NuzoAppFramework/audio/FMODMusicInterface.h"

#include "NuzoAppFramework/audio/SharedFMODSystem.h"

namespace Nuzo {

namespace {
constexpr FMOD::FMOD_MODE kStreamMode = 0;
constexpr int kMaxPolyphony = 32;
} // namespace

FMODMusicInterface::FMODMusicInterface(FMOD::System* system) : mSystem(system ? system : sharedFMODSystem())
{
    mDefaultFadeIn = 0.1f;
    mDefaultFadeOut = 0.5f;
}

FMODMusicInterface::~FMODMusicInterface()
{
    Enable(false);
}

void FMODMusicInterface::Enable(bool on)
{
    if (on && !mEnabled) {
        // Set before PlayMusic below, which otherwise would only record the request. The group
        // must exist by then too, as StartSound puts the channel in it.
        mEnabled = true;
        mSystem->createChannelGroup(nullptr, &mGroup);
        for (auto& [id, song] : mSongs)
            CreateStream(song);
        // Nothing is current right after enabling, so PlayMusic takes its direct start and the
        // fade-out of 0 is never used as a divisor.
        if (mRequestedSong >= 0)
            PlayMusic(mRequestedSong, mRequestedOffset, 0.0f, mRequestedFadeIn, mRequestedLoop);
    } else if (!on && mEnabled) {
        // The channel stops before its sound is released. The entries of mSongs stay with their
        // file names, from which the next Enable(true) makes new streams.
        StopChannel();
        for (auto& [id, song] : mSongs) {
            if (song.sound)
                song.sound->release();
            song.sound = nullptr;
        }
        if (mGroup)
            mGroup->release();
        mGroup = nullptr;
        mNextSound = nullptr;
        mEnabled = false;
    }
}

bool FMODMusicInterface::CreateStream(Song& song)
{
    FMOD::FMOD_CREATESOUNDEXINFO info;
    info.maxpolyphony = kMaxPolyphony;
    if (mSystem->createStream(song.fileName.c_str(), kStreamMode, &info, &song.sound) != FMOD::FMOD_OK) {
        song.sound = nullptr;
        return false;
    }
    float frequency, volume, pan;
    int priority;
    song.sound->getDefaults(&frequency, &volume, &pan, &priority);
    // In FMOD a lower number is more important. From a default of 128 a stream gets 127 and an
    // effect of FMODSoundManager 129, so effects lose their voice first.
    song.sound->setDefaults(frequency, volume, pan, priority - 1);
    return true;
}

bool FMODMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    // A known id counts as loaded whatever the file name; to change its file, unload it first.
    if (mSongs.count(songId))
        return true;
    Song song{fileName, nullptr};
    if (mEnabled && !CreateStream(song))
        return false;
    mSongs[songId] = song;
    return true;
}

FMOD::Sound* FMODMusicInterface::SoundOf(int songId)
{
    auto entry = mSongs.find(songId);
    return entry == mSongs.end() ? nullptr : entry->second.sound;
}

void FMODMusicInterface::PlayMusic(int songId, int offset, float fadeOut, float fadeIn, bool loop)
{
    mRequestedSong = songId;
    mRequestedOffset = offset;
    mRequestedFadeIn = fadeIn;
    mRequestedLoop = loop;
    if (!mEnabled)
        return;
    FMOD::Sound* sound = SoundOf(songId);
    // The same song at the same offset plays on undisturbed; another offset counts as a change and
    // goes through the fade.
    if (sound == mCurrentSound && offset == mCurrentOffset)
        return;
    if (!mCurrentSound) {
        mFadeTarget = mMusicVolume;
        mVolume = 0.0;
        // Step per Update: volume 0.8 over 0.5 seconds gives 0.8 / 0.5 / 100 = 0.016, so about 50
        // updates.
        mFadeStep = mMusicVolume / fadeIn / kUpdatesPerSecond;
        StartSound(sound, offset, loop);
        return;
    }
    mNextSound = sound;
    mNextOffset = offset;
    mNextLoop = loop;
    mNextFadeIn = fadeIn;
    // At volume 0 the step would be 0 and Update would never reach the end of the fade. Stopping
    // here lets the next Update start the queued song.
    if (mVolume > 0.0) {
        mFadeTarget = 0.0;
        mFadeStep = (0.0 - mVolume) / fadeOut / kUpdatesPerSecond;
    } else {
        StopChannel();
    }
}

void FMODMusicInterface::StartSound(FMOD::Sound* sound, int offset, bool loop)
{
    // Started paused, so that position, group, volume and loop count are set before anything is
    // heard. On failure mCurrentSound stays as it was.
    if (!sound || mSystem->playSound(FMOD::FMOD_CHANNEL_FREE, sound, true, &mChannel) != FMOD::FMOD_OK)
        return;
    mCurrentSound = sound;
    mCurrentOffset = offset;
    if (offset > 0)
        mChannel->setPosition(unsigned(offset), FMOD::FMOD_TIMEUNIT_MODORDER);
    mChannel->setCallback(&FMODMusicInterface::MusicChannelCallbackStub);
    mChannel->setUserData(this);
    if (mGroup)
        mChannel->setChannelGroup(mGroup);
    SetGroupVolume();
    // In FMOD -1 repeats without end and 0 plays once.
    mChannel->setLoopCount(loop ? -1 : 0);
    mChannel->setPaused(false);
}

void FMODMusicInterface::StopChannel()
{
    if (mChannel)
        mChannel->stop();
    mChannel = nullptr;
    // A null current sound is what allows Update to start mNextSound.
    mCurrentSound = nullptr;
}

void FMODMusicInterface::SetGroupVolume()
{
    if (mGroup)
        mGroup->setVolume(float(mVolume));
}

void FMODMusicInterface::StopMusic(float fadeOut)
{
    // Forgotten even if nothing plays, so that a later Enable(true) does not bring the song back.
    mRequestedSong = -1;
    if (!mCurrentSound)
        return;
    if (mVolume > 0.0) {
        mFadeTarget = 0.0;
        mFadeStep = (0.0 - mVolume) / fadeOut / kUpdatesPerSecond;
    } else {
        StopChannel();
    }
}

void FMODMusicInterface::PauseMusic()
{
    if (mCurrentSound && mChannel)
        mChannel->setPaused(true);
}

void FMODMusicInterface::ResumeMusic()
{
    if (mCurrentSound && mChannel)
        mChannel->setPaused(false);
}

void FMODMusicInterface::UnloadMusic(int songId)
{
    auto entry = mSongs.find(songId);
    if (entry == mSongs.end())
        return;
    if (entry->second.sound) {
        // Both pointers must be let go before the release, or Update could go on to use a freed
        // sound.
        if (entry->second.sound == mCurrentSound)
            StopChannel();
        if (entry->second.sound == mNextSound)
            mNextSound = nullptr;
        entry->second.sound->release();
    }
    mSongs.erase(entry);
}

void FMODMusicInterface::UnloadAllMusic()
{
    // UnloadMusic erases the entry, so each round begins again at the new first one instead of
    // advancing an iterator.
    while (!mSongs.empty())
        UnloadMusic(mSongs.begin()->first);
}

bool FMODMusicInterface::IsPlaying(int songId)
{
    FMOD::Sound* sound = SoundOf(songId);
    // The null test matters: with nothing playing, an unknown id would otherwise match the null
    // mCurrentSound. Stays true during a pause or a fade-out.
    return sound && sound == mCurrentSound;
}

void FMODMusicInterface::SetVolume(float volume)
{
    mMusicVolume = volume;
    mVolume = volume;
    if (mCurrentSound)
        SetGroupVolume();
}

void FMODMusicInterface::Update()
{
    mSystem->update();
    if (!mEnabled)
        return;
    if (mCurrentSound && mFadeStep > 0.0) {
        mVolume += mFadeStep;
        if (mVolume >= mFadeTarget) {
            mVolume = mFadeTarget;
            mFadeStep = 0.0;
        }
        SetGroupVolume();
    } else if (mCurrentSound && mFadeStep < 0.0) {
        mVolume += mFadeStep;
        if (mVolume <= mFadeTarget) {
            mVolume = mFadeTarget;
            mFadeStep = 0.0;
            // The end of a fade-out clears mCurrentSound, so the queued song below starts in this
            // same call.
            StopChannel();
        }
        SetGroupVolume();
    }
    if (!mCurrentSound && mNextSound) {
        mFadeTarget = mMusicVolume;
        mVolume = 0.0;
        mFadeStep = mMusicVolume / mNextFadeIn / kUpdatesPerSecond;
        FMOD::Sound* next = mNextSound;
        // Cleared before the start, so a song that fails to start is not tried again on every
        // update.
        mNextSound = nullptr;
        StartSound(next, mNextOffset, mNextLoop);
    }
}

// Static, so that its address fits the library's plain function pointer; it changes no state of
// the player.
FMOD::FMOD_RESULT FMODMusicInterface::MusicChannelCallbackStub(FMOD::Channel* channel,
                                                               FMOD::FMOD_CHANNEL_CALLBACKTYPE, void*, void*)
{
    void* userData = nullptr;
    int index = 0;
    channel->getUserData(&userData);
    channel->getIndex(&index);
    return FMOD::FMOD_OK;
}

} // namespace Nuzo
