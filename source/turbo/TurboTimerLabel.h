#pragma once
// The one-minute board's timer: the toolkit's label with one difference, a
// text may hold a line break ("fiery\nspeed" beside an upright bar), and
// each line is centred on the label like the one-line text would be.

#include "source/interface/LabelWidget.h"

namespace Nuzo {

class TurboTimerLabel : public LabelWidget {
public:
    TurboTimerLabel();

    void Draw(Graphics* g) override;
};

} // namespace Nuzo
