#pragma once
// What the classic board asks of the application around it: sounds, the
// effect overlay's stretchy texts, the player profile's hint flags, tip
// alerts and interface states. The application implements it; tests use a
// recording implementation. It stands where the board would call the
// application object, the effect overlay and the profile directly.

#include "NuzoAppFramework/geometry/Color.h"
#include "source/board/ClassicTuning.h"

#include <string>

namespace Nuzo {

class Font;

class BoardServices {
public:
    virtual ~BoardServices() = default;

    // Game mode: 0 classic, 1 action, 3 endless.
    virtual int GameMode() const = 0;
    virtual const ClassicTuning& Tuning() const = 0;

    // Plays a sound effect, centred or with a pan of -800 (left) to 800.
    virtual void PlaySample(int soundId) = 0;
    virtual void PlaySample(int soundId, int pan) = 0;

    // A big text on the effect overlay.
    virtual void DoStrechyText(const std::wstring& text, int size, const Color& color, Font* font) = 0;

    // The player profile's one-time hint flags.
    virtual bool WantsHint(int bit) const = 0;
    virtual void DisableHint(int bit) = 0;

    // Opens (replacing any open one) the board's tip alert with one button.
    virtual void PresentTipAlert(int dialogId, const std::wstring& body, int buttonId,
                                 const std::wstring& buttonLabel) = 0;

    virtual void GotoInterfaceState(int state) = 0;

    // The player profile's record of games: how many were left before their
    // first move, and the best level index reached in each mode.
    virtual void AddGameLeftBeforeFirstMove() = 0;
    virtual int BestLevel(int mode) const = 0;
    virtual void SetBestLevel(int mode, int levelIndex) = 0;

    // An integer setting of the application's property set; 0 when absent.
    virtual int GetInteger(const std::string& key) const = 0;
    // Starts a music track at a position.
    virtual void PlayMusic(int track, int offset) = 0;

    // The end of a game. First the place (0 to 4) the score took in its
    // mode's top-5 table, -1 for none; then the game-over call, true when the
    // board entered a new high score. The application deletes the saved game
    // and shows the name entry or the game-over screen.
    virtual void SetLastHighScorePos(int place) = 0;
    virtual void DoGameOver(bool newHighScore) = 0;
};

} // namespace Nuzo
