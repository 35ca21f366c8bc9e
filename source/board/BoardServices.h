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

    // What the game's levels, end, hints and saved games ask of the
    // application. Each has a harmless default, so a host that does not
    // offer it keeps working.

    // Opens the board's tip alert with a heading above the body.
    virtual void PresentHeadedTipAlert(int dialogId, const std::wstring& heading, const std::wstring& body,
                                       int buttonId, const std::wstring& buttonLabel) {
        (void)heading;
        PresentTipAlert(dialogId, body, buttonId, buttonLabel);
    }
    // True while the application holds the game still after losing focus.
    virtual bool FocusPaused() const { return false; }
    // Frames of the spinning gem image of a colour.
    virtual int GemCelCount(int color) const {
        (void)color;
        return 1;
    }
    // The profile's lifetime statistics, by their index in the profile.
    virtual int GetStat(int index) const {
        (void)index;
        return 0;
    }
    virtual void SetStat(int index, int value) {
        (void)index;
        (void)value;
    }
    // The high-score tables: the place a score would take (-1 for none), an
    // entry, the name the player entered last, and the place the game over
    // screen shows.
    virtual int GetScorePos(int mode, int score) const {
        (void)mode;
        (void)score;
        return -1;
    }
    virtual void EnterScore(const std::wstring& name, int mode, int score, int level) {
        (void)name;
        (void)mode;
        (void)score;
        (void)level;
    }
    virtual std::wstring LastEnteredName() const { return {}; }
    virtual void SetLastHighScorePos(int pos) { (void)pos; }
    // The game has ended and its board has cleared away: the game-over route.
    virtual void DoGameOver(bool showScreens) { (void)showScreens; }
    // The folder saved games live in; empty when games cannot be saved.
    virtual std::string DocumentsDir() const { return {}; }
};

} // namespace Nuzo
