/*
 * Holds three sets of song state: the last request, which outlives a disabled period, the current
 * song on the single channel, and the next song waiting for a fade-out to end. PlayMusic and
 * StopMusic set them together with a fade step, and Update carries the fade and the switch
 * through.
 */
#pragma once
// The music player of the alternative backend: tracker modules streamed by
// the tracker-and-samples kit, with the same fades and switching as the
// streaming player, and a start offset that is an order position.

#include "NuzoAppFramework/audio/MusicInterface.h"
#include "AudioFakery/FmodSystem.h"

#include <map>
#include <string>

namespace Nuzo {

class FMODMusicInterface : public MusicInterface {
public:
    // Update adds one step per call and looks at no clock, so fade times in seconds hold only at
    // this call rate.
    static constexpr double kUpdatesPerSecond = 100.0;

    explicit FMODMusicInterface(FMOD::System* system = nullptr);
    ~FMODMusicInterface() override;

    void Enable(bool on) override;
    bool LoadMusic(int songId, const std::string& fileName) override;
    using MusicInterface::PlayMusic;
    void PlayMusic(int songId, int offset, float fadeOut, float fadeIn, bool loop) override;
    using MusicInterface::StopMusic;
    void StopMusic(float fadeOut) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void UnloadMusic(int songId) override;
    void UnloadAllMusic() override;
    bool IsPlaying(int songId) override;
    void SetVolume(float volume) override;
    void Update() override;

    double CurrentVolume() const { return mVolume; }

private:
    struct Song {
        std::string fileName;
        // Null while the player is disabled or if the stream could not be opened.
        FMOD::Sound* sound = nullptr;
    };

    bool CreateStream(Song& song);
    void StartSound(FMOD::Sound* sound, int offset, bool loop);
    void StopChannel();
    void SetGroupVolume();
    FMOD::Sound* SoundOf(int songId);
    static FMOD::FMOD_RESULT MusicChannelCallbackStub(FMOD::Channel* channel, FMOD::FMOD_CHANNEL_CALLBACKTYPE type,
                                                      void* data1, void* data2);

    bool mEnabled = false;
    FMOD::System* mSystem;
    FMOD::Channel* mChannel = nullptr;
    FMOD::ChannelGroup* mGroup = nullptr;
    std::map<int, Song> mSongs;
    FMOD::Sound* mCurrentSound = nullptr;
    int mCurrentOffset = 0;
    FMOD::Sound* mNextSound = nullptr;
    int mNextOffset = 0;
    bool mNextLoop = false;
    float mNextFadeIn = 0.0f;
    // -1 means no song is to be resumed by Enable(true).
    int mRequestedSong = -1;
    int mRequestedOffset = 0;
    bool mRequestedLoop = false;
    float mRequestedFadeIn = 0.0f;
    // The level a fade-in climbs to, while mVolume is the level of the moment.
    double mMusicVolume = 0.0;
    double mVolume = 0.0;
    // The sign gives the direction: above 0 climbs to mFadeTarget, below 0 falls to it and then
    // stops the channel, 0 is at rest.
    double mFadeStep = 0.0;
    double mFadeTarget = 0.0;
};

} // namespace Nuzo
