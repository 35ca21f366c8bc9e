#pragma once
// Holds the effect overlay's slot (5) until the overlay exists: a screen
// that draws nothing, so the board under it shows through.

#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class EffectOverlayStandIn : public InterfaceWidget {
public:
    using InterfaceWidget::InterfaceWidget;
    void Draw(Graphics*) override {}
};

} // namespace Nuzo
