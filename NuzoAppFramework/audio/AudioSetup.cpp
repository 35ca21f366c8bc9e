/*
 * Chooses the audio backend and keeps the audio session in step with focus and the player's music
 * switch. The factories hand out new objects, and Attach stores the pair that the later calls
 * switch on and off. Activation asks whether other audio is playing and decides from that whether
 * the game's own music may play; EnableMusic can change that decision while the app has focus.
 * Losing focus deactivates the session, so the next gain of focus asks again.
 */
#include "NuzoAppFramework/audio/AudioSetup.h"

#include "NuzoAppFramework/audio/CoreAudioMusicInterface.h"
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"
#include "NuzoAppFramework/audio/FMODMusicInterface.h"
#include "NuzoAppFramework/audio/FMODSoundManager.h"
#include "NuzoAppFramework/audio/StatusCheckedCall.h"
#include "AudioFakery/AudioSession.h"

namespace Nuzo {

AudioSetup::AudioSetup(AudioOutputDevice& device) : mDevice(device) {}

// The caller owns the result. Disabled music wins over the backend choice and yields a plain
// MusicInterface, so callers still get an object.
MusicInterface* AudioSetup::CreateMusicInterface(bool musicDisabled, bool useFmodBackend)
{
    if (musicDisabled)
        return new MusicInterface;
    if (useFmodBackend)
        return new FMODMusicInterface;
    return new CoreAudioMusicInterface(mDevice);
}

SoundManager* AudioSetup::CreateSoundManager(bool useFmodBackend)
{
    if (useFmodBackend)
        return new FMODSoundManager;
    return new CoreAudioSoundManager(mDevice);
}

// Either pointer may be null; each use below checks first.
void AudioSetup::Attach(SoundManager* soundManager, MusicInterface* musicInterface)
{
    mSoundManager = soundManager;
    mMusicInterface = musicInterface;
}

void AudioSetup::SetCategory(unsigned int category)
{
    uint32_t sessionCategory = category;
    StatusCheckedCall(AudioSessionSetProperty(kAudioSessionProperty_AudioCategory, sizeof sessionCategory,
                                              &sessionCategory),
                      "AudioSessionSetProperty( kAudioSessionProperty_AudioCategory, sizeof sessionCategory, "
                      "&sessionCategory )");
}

void AudioSetup::ActivateAudioSession()
{
    // Repeated calls change nothing until LostFocus clears the flag, so a choice made through
    // EnableMusic survives them.
    if (mAudioSessionActive)
        return;
    uint32_t otherAudioIsPlaying = 0;
    uint32_t propertySize = sizeof otherAudioIsPlaying;
    StatusCheckedCall(AudioSessionGetProperty(kAudioSessionProperty_OtherAudioIsPlaying, &propertySize,
                                              &otherAudioIsPlaying),
                      "AudioSessionGetProperty( kAudioSessionProperty_OtherAudioIsPlaying, &propertySize, "
                      "&otherAudioIsPlaying )");
    if (!otherAudioIsPlaying) {
        SetCategory(kAudioSessionCategory_MediaPlayback);
        StatusCheckedCall(AudioSessionSetActive(true), "AudioSessionSetActive( true )");
        SetCategory(kAudioSessionCategory_SoloAmbientSound);
        mOwnMusicAllowed = true;
    } else {
        SetCategory(kAudioSessionCategory_UserInterfaceSoundEffects);
        StatusCheckedCall(AudioSessionSetActive(true), "AudioSessionSetActive( true )");
        mOwnMusicAllowed = false;
    }
    mAudioSessionActive = true;
}

// Only a change of state acts. Turning music on restarts the session under another category, with
// sounds disabled meanwhile; turning it off leaves session and sounds alone and just disables the
// music.
void AudioSetup::EnableMusic(bool on)
{
    if (on && !mOwnMusicAllowed) {
        if (mSoundManager)
            mSoundManager->Enable(false);
        StatusCheckedCall(AudioSessionSetActive(false), "AudioSessionSetActive( false )");
        SetCategory(kAudioSessionCategory_MediaPlayback);
        StatusCheckedCall(AudioSessionSetActive(true), "AudioSessionSetActive( true )");
        SetCategory(kAudioSessionCategory_SoloAmbientSound);
        if (mSoundManager)
            mSoundManager->Enable(true);
        mOwnMusicAllowed = true;
        if (mMusicInterface)
            mMusicInterface->Enable(true);
    } else if (!on && mOwnMusicAllowed) {
        mOwnMusicAllowed = false;
        if (mMusicInterface)
            mMusicInterface->Enable(false);
    }
}

void AudioSetup::GotFocus()
{
    // This comes first because it may set mOwnMusicAllowed anew, which decides below whether the
    // music is enabled.
    ActivateAudioSession();
    if (mSoundManager)
        mSoundManager->Enable(true);
    if (mMusicInterface)
        mMusicInterface->Enable(mOwnMusicAllowed);
}

void AudioSetup::LostFocus()
{
    // Music and sounds are both disabled before the session under them is deactivated, the reverse
    // of the order in GotFocus.
    if (mMusicInterface)
        mMusicInterface->Enable(false);
    if (mSoundManager)
        mSoundManager->Enable(false);
    StatusCheckedCall(AudioSessionSetActive(false), "AudioSessionSetActive( false )");
    mAudioSessionActive = false;
}

} // namespace Nuzo
