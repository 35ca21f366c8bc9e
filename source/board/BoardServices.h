#pragma once
// What the classic board asks of the application around it: sounds, the
// effect overlay's stretchy texts, the player profile's hint flags, tip
// alerts and interface states. The application implements it; tests use a
// recording implementation. It stands where the board would call the
// application object, the effect overlay and the profile directly.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/images/SharedImage.h"
#include "source/board/ClassicTuning.h"

#include <string>

namespace Nuzo {

class CoinStoreListener;
class DialogListener;
class Font;
class Image;
class WorkerThread;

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
    // entry, and the name the player entered last.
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
    // The folder saved games live in; empty when games cannot be saved.
    virtual std::string DocumentsDir() const { return {}; }

    // The end of a game. First the place (0 to 4) the score took in its
    // mode's top-5 table, -1 for none; then the game-over call, true when the
    // board entered a new high score. The application deletes the saved game
    // and shows the name entry or the game-over screen.
    virtual void SetLastHighScorePos(int place) = 0;
    virtual void DoGameOver(bool newHighScore) = 0;

    // --- what the drawing asks; the defaults suit a board drawn on its own,
    // without the application's backdrops, glow strip or dialogs.
    // The backdrop under the board for the interface's orientation.
    virtual SharedImageRef GetBackgroundImage() { return {}; }
    // Whether both orientations of the backdrop hold an image.
    virtual bool HasBackgroundImages() { return false; }
    // Makes the pair the application's backdrops.
    virtual void SetBackgroundImages(const SharedImageRef&, const SharedImageRef&) {}
    // The still power-gem glow, one row of ten 40 x 40 frames per colour,
    // built on first need; null when it cannot be built.
    virtual Image* GetBombifiedStillStrip() { return nullptr; }
    // The thread that loads the next backdrops; null loads them at once.
    virtual WorkerThread* GetWorkerThread() { return nullptr; }
    // The base name of backdrop index (0-17); empty when there is none.
    virtual std::string BackdropName(int) const { return {}; }
    // A counted handle on the image file at path (any thread); empty when it
    // cannot be loaded.
    virtual SharedImageRef GetSharedImage(const std::string&) { return {}; }
    // An opaque packed 0xAARRGGBB colour of hue, saturation and lightness
    // (each 0-255), for the hue-cycling sparks.
    virtual int HSLToRGB(int, int, int) const { return static_cast<int>(0xFFFFFFFFu); }
    // How many modal dialogs are open.
    virtual int DialogCount() const { return 0; }
    // Ends the effect overlay's big texts (the board is going away).
    virtual void StopOverlayTexts() {}
    // Starts the effect overlay's portal, which shows the board when it
    // ends; false when there is no overlay to run it.
    virtual bool DoPortal(bool) { return false; }
    // Holds the device's interface orientation still (the level change's
    // tunnel) or lets it turn again.
    virtual void LockOrientation(bool) {}
    // Starts or stops handing the coin store's outcomes to the listener.
    virtual void ListenToCoinStore(CoinStoreListener*, bool) {}
    // A notice in an action sheet with one "OK" button, reported to the
    // listener when it closes.
    virtual void PresentNoticeSheet(int, DialogListener*, const std::wstring&) {}
};

} // namespace Nuzo
