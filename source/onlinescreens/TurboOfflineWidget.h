#pragma once
// What the hub shows instead of the friends list while the service is
// offline: the local player's own row, always ranked 1, on a darkened area.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class ZorORAre;

class TurboOfflineWidget : public InterfaceControl {
public:
    explicit TurboOfflineWidget(ZorORAre* app);
    ~TurboOfflineWidget() override;

    void Draw(Graphics* g) override;

    ZorORAre* mApp;
};

} // namespace Nuzo
