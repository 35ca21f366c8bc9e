#pragma once
// The music player interface, and the silent player: every operation does
// nothing except the PlayMusic overloads, which fill in the defaults and
// reach the full five-argument form through the virtual table, so a player
// overrides only that one. A missing offset is 0, a missing fade-out or
// fade-in the default time, a missing loop flag true. A lone float is the
// fade-in; of two floats the first is the fade-out of the song replaced.

#include <string>

namespace Nuzo {

class MusicInterface {
public:
    MusicInterface() = default;
    virtual ~MusicInterface() = default;

    virtual void Enable(bool on);
    virtual bool LoadMusic(int songId, const std::string& fileName);
    virtual void PlayMusic(int songId);
    virtual void PlayMusic(int songId, bool loop);
    virtual void PlayMusic(int songId, float fadeIn);
    virtual void PlayMusic(int songId, float fadeIn, bool loop);
    virtual void PlayMusic(int songId, float fadeOut, float fadeIn);
    virtual void PlayMusic(int songId, float fadeOut, float fadeIn, bool loop);
    virtual void PlayMusic(int songId, int offset);
    virtual void PlayMusic(int songId, int offset, bool loop);
    virtual void PlayMusic(int songId, int offset, float fadeIn);
    virtual void PlayMusic(int songId, int offset, float fadeIn, bool loop);
    virtual void PlayMusic(int songId, int offset, float fadeOut, float fadeIn);
    virtual void PlayMusic(int songId, int offset, float fadeOut, float fadeIn, bool loop);
    virtual void StopMusic();
    virtual void StopMusic(float fadeOut);
    virtual void PauseMusic();
    virtual void ResumeMusic();
    virtual void UnloadMusic(int songId);
    virtual void UnloadAllMusic();
    virtual void SetDefaultFadeOut(float seconds);
    virtual void SetDefaultFadeIn(float seconds);
    virtual bool IsPlaying(int songId);
    virtual void SetVolume(float volume);
    virtual void Update();

    float DefaultFadeIn() const { return mDefaultFadeIn; }
    float DefaultFadeOut() const { return mDefaultFadeOut; }

protected:
    float mDefaultFadeIn = 0.0f;
    float mDefaultFadeOut = 0.0f;
};

} // namespace Nuzo
