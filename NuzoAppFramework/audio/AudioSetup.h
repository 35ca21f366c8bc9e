#pragma once
// The audio half of the application's settings: creating the sound manager
// and music interface, the audio session on focus changes, and the player's
// switch for the game's own music. The application base owns one AudioSetup
// beside its sound manager and music interface and calls it:
//   - CreateSoundManager() and CreateMusicInterface() in Init;
//   - Attach(soundManager, musicInterface) once both exist (and with nulls
//     before it deletes them);
//   - GotFocus() when the application becomes active, LostFocus() when it
//     resigns active (after flushing its log);
//   - EnableMusic(on) from the options screen's music slider.

#include "AudioFakery/AudioOutputDevice.h"

namespace Nuzo {

class MusicInterface;
class SoundManager;

class AudioSetup {
public:
    explicit AudioSetup(AudioOutputDevice& device = AudioOutputDevice::Default());

    // The silent player when music is disabled, the tracker backend when it
    // is selected, the streaming player otherwise. The caller owns it.
    MusicInterface* CreateMusicInterface(bool musicDisabled, bool useFmodBackend);
    SoundManager* CreateSoundManager(bool useFmodBackend);

    void Attach(SoundManager* soundManager, MusicInterface* musicInterface);

    void ActivateAudioSession();
    void EnableMusic(bool on);
    void GotFocus();
    void LostFocus();

    bool IsAudioSessionActive() const { return mAudioSessionActive; }
    bool IsOwnMusicAllowed() const { return mOwnMusicAllowed; }

private:
    static void SetCategory(unsigned int category);

    AudioOutputDevice& mDevice;
    SoundManager* mSoundManager = nullptr;
    MusicInterface* mMusicInterface = nullptr;
    bool mAudioSessionActive = false;
    bool mOwnMusicAllowed = false;
};

} // namespace Nuzo
