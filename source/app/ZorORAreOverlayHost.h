#pragma once
// The effect overlay's view of the application: the current board and its
// screen in slot 4, the shared big-text image and the sounds.

#include "source/board/EffectOverlayHost.h"

namespace Nuzo {

class ZorORAre;

class ZorORAreOverlayHost : public EffectOverlayHost {
public:
    explicit ZorORAreOverlayHost(ZorORAre& app) : mApp(app) {}

    Board* CurrentBoard() override;
    InterfaceWidget* CurrentBoardScreen() override;
    MemoryImage*& SharedTextImage() override;
    void PlaySample(int soundId) override;
    bool FocusPaused() const override;

private:
    ZorORAre& mApp;
};

} // namespace Nuzo
