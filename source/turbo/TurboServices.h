#pragma once
// What the one-minute board asks of the world around it: the application
// (sounds, the effect overlay's stretchy texts, open dialogs, the profile's
// hint flag and play-time counters, interface states, the end of the game)
// and the online service (the game record, coin balance, boost charges and
// the owned rare gem). The application implements it; tests use a recording
// implementation. OfflineTurboOnline gives the answers of a service that has
// nothing to offer, for the application while no online service exists.

#include "NuzoAppFramework/geometry/Color.h"
#include "source/board/BoardServices.h"

#include <string>
#include <vector>

namespace Nuzo {

class Font;

class TurboOnline {
public:
    virtual ~TurboOnline() = default;

    // Starts a new game record; mask gets the granted boost and rare-gem bits.
    virtual void beginGame(int& mask, int& count) = 0;
    // Records the finished or abandoned game; called once per game.
    virtual void endGame(int score, int coinsEarned, bool completed, const char* stats) = 0;
    virtual int getCoinBalance() = 0;
    virtual int getChargesForBoost(int bit) = 0;
    virtual int getRechargeForBoost(int bit) = 0;
    virtual void ClearRareGemOwned() = 0;
    // The Vevarez Iriri's payout table the server sent for this game: its
    // ids, the coins of one id (0 when it has none) and the winning id
    // (empty when the server named none). No table by default.
    virtual std::vector<std::string> GetPayoutTableIDs() { return {}; }
    virtual int GetVevarezPayoutAmountByID(const std::string&) { return 0; }
    virtual std::string GetVevarezWinner() { return {}; }
};

// No boosts, no coins, no rare gem; results are dropped.
class OfflineTurboOnline : public TurboOnline {
public:
    void beginGame(int& mask, int& count) override {
        mask = 0;
        count = 0;
    }
    void endGame(int, int, bool, const char*) override {}
    int getCoinBalance() override { return 0; }
    int getChargesForBoost(int) override { return 0; }
    int getRechargeForBoost(int) override { return 3; }
    void ClearRareGemOwned() override {}
};

class TurboServices {
public:
    virtual ~TurboServices() = default;

    virtual TurboOnline& Online() = 0;

    // Plays a sound effect, centred or with a pan of -800 (left) to 800.
    virtual void PlaySample(int soundId) = 0;
    virtual void PlaySample(int soundId, int pan) = 0;
    // A big text on the effect overlay, shown extra updates longer.
    virtual void DoStrechyText(const std::wstring& text, int extra, const Color& color, Font* font) = 0;
    // A text that grows in place for showTicks, waits moveDelay and flies
    // moveTicks to (targetX, targetY) on the effect overlay.
    virtual void DoMovingText(const std::wstring&, int /*showTicks*/, int /*moveDelay*/, int /*moveTicks*/,
                              int /*targetX*/, int /*targetY*/, const Color&, Font*) {}

    // True while the application has the dialog with that id open.
    virtual bool IsDialogOpen(int dialogId) const = 0;
    // The application's screen is wider than high.
    virtual bool IsLandscape() const = 0;
    // The player profile's hint flag and play-time counters.
    virtual bool WantsHint(int bit) const = 0;
    virtual void CountPlayUpdate(bool landscape) = 0;

    virtual void GotoInterfaceState(int state) = 0;
    // The finished game hands control back; the application picks the next
    // screen.
    virtual void DoGameOver(bool completed) = 0;
    // The coins of the finished game, for the hub's result page.
    virtual void UpdateCoinEarned(int coins) = 0;
    // The backdrop the board picked (an index into the application's list),
    // which the hub shows as well.
    virtual void ShareBackdropWithHub(int /*backdropIndex*/) {}
    // What the boards' shared base asks of the application: backdrops, the
    // worker thread, the overlay.
    virtual BoardServices& BoardHost() = 0;
};

} // namespace Nuzo
