/*
 * Implements the silent player. The short PlayMusic forms pass through one another until the
 * five-argument form, which is empty here, is reached. The only state is the pair of default fade
 * times, read at the moment of each call.
 */
#include "NuzoAppFramework/audio/MusicInterface.h"

namespace Nuzo {

void MusicInterface::Enable(bool) {}
bool MusicInterface::LoadMusic(int, const std::string&) { return false; }

// With defaults of 2 out and 1 in, PlayMusic(7) becomes (7, 2, 1, true) and then (7, 0, 2, 1,
// true).
void MusicInterface::PlayMusic(int songId) { PlayMusic(songId, mDefaultFadeOut, mDefaultFadeIn, true); }
void MusicInterface::PlayMusic(int songId, bool loop) { PlayMusic(songId, mDefaultFadeOut, mDefaultFadeIn, loop); }
void MusicInterface::PlayMusic(int songId, float fadeIn) { PlayMusic(songId, mDefaultFadeOut, fadeIn, true); }
void MusicInterface::PlayMusic(int songId, float fadeIn, bool loop)
{
    PlayMusic(songId, mDefaultFadeOut, fadeIn, loop);
}
void MusicInterface::PlayMusic(int songId, float fadeOut, float fadeIn) { PlayMusic(songId, fadeOut, fadeIn, true); }
void MusicInterface::PlayMusic(int songId, float fadeOut, float fadeIn, bool loop)
{
    PlayMusic(songId, 0, fadeOut, fadeIn, loop);
}
// The type of the second argument picks the overload: PlayMusic(3, 1) is an offset, PlayMusic(3,
// 1.0f) a fade-in and PlayMusic(3, true) a loop flag. A plain double such as 1.0 is ambiguous and
// does not compile.
void MusicInterface::PlayMusic(int songId, int offset)
{
    PlayMusic(songId, offset, mDefaultFadeOut, mDefaultFadeIn, true);
}
void MusicInterface::PlayMusic(int songId, int offset, bool loop)
{
    PlayMusic(songId, offset, mDefaultFadeOut, mDefaultFadeIn, loop);
}
void MusicInterface::PlayMusic(int songId, int offset, float fadeIn)
{
    PlayMusic(songId, offset, mDefaultFadeOut, fadeIn, true);
}
void MusicInterface::PlayMusic(int songId, int offset, float fadeIn, bool loop)
{
    PlayMusic(songId, offset, mDefaultFadeOut, fadeIn, loop);
}
void MusicInterface::PlayMusic(int songId, int offset, float fadeOut, float fadeIn)
{
    PlayMusic(songId, offset, fadeOut, fadeIn, true);
}
void MusicInterface::PlayMusic(int, int, float, float, bool) {}

// Also dispatched virtually, so a player that overrides only the float form gets this one too.
void MusicInterface::StopMusic() { StopMusic(mDefaultFadeOut); }
void MusicInterface::StopMusic(float) {}
void MusicInterface::PauseMusic() {}
void MusicInterface::ResumeMusic() {}
void MusicInterface::UnloadMusic(int) {}
void MusicInterface::UnloadAllMusic() {}
void MusicInterface::SetDefaultFadeOut(float seconds) { mDefaultFadeOut = seconds; }
void MusicInterface::SetDefaultFadeIn(float seconds) { mDefaultFadeIn = seconds; }
bool MusicInterface::IsPlaying(int) { return false; }
void MusicInterface::SetVolume(float) {}
void MusicInterface::Update() {}

} // namespace Nuzo
