#pragma once
// What the one-minute board asks of the application, answered by the
// application's own parts: sounds, open dialogs, orientation, interface
// states and the end of the game through ZorORAre, the hint flag and the
// play-time counters through the player profile. The online service's part
// is the application's service once it exists, and the offline answer (no
// boosts, no coins) before; a test may put its own in place. Big texts go
// to the effect overlay above the board, the coins of a finished game to the
// hub's notification strip.

#include "source/app/ServiceTurboOnline.h"
#include "source/turbo/TurboServices.h"

namespace Nuzo {

class ZorORAre;

class ZorORAreTurboServices : public TurboServices {
public:
    explicit ZorORAreTurboServices(ZorORAre& app);

    // The service the boards talk to from the next call on, in place of the
    // application's; null restores the application's. Not owned.
    void SetOnline(TurboOnline* online) { mOnline = online; }

    TurboOnline& Online() override;
    void PlaySample(int soundId) override;
    void PlaySample(int soundId, int pan) override;
    void DoStrechyText(const std::wstring& text, int extra, const Color& color, Font* font) override;
    void DoMovingText(const std::wstring& text, int showTicks, int moveDelay, int moveTicks, int targetX,
                      int targetY, const Color& color, Font* font) override;
    bool IsDialogOpen(int dialogId) const override;
    bool IsLandscape() const override;
    bool WantsHint(int bit) const override;
    void CountPlayUpdate(bool landscape) override;
    void GotoInterfaceState(int state) override;
    void DoGameOver(bool completed) override;
    void UpdateCoinEarned(int coins) override;
    void ShareBackdropWithHub(int backdropIndex) override;
    BoardServices& BoardHost() override;

private:
    ZorORAre& mApp;
    OfflineTurboOnline mOffline;
    ServiceTurboOnline mService;
    TurboOnline* mOnline = nullptr;
};

} // namespace Nuzo
