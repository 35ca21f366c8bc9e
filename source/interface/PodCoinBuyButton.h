#pragma once
// The coin store's buy button: the unselected image, or the selected one
// while held, drawn at (2, 3) at the button's opacity. It has no ring and no
// label; it is an eighth taller than its image.

#include "source/interface/PodButton.h"

namespace Nuzo {

class PodCoinBuyButton : public PodButton {
public:
    PodCoinBuyButton(int id, ButtonListener* listener);
    ~PodCoinBuyButton() override;
    void Draw(Graphics* g) override;
};

}  // namespace Nuzo
