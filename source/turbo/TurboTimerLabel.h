#pragma once
// The one-minute board's timer: the toolkit's label with one difference, a
// text may hold a line break ("fiery\nspeed" beside an upright bar): the
// first line stands where a one-line text would, each further line below
// it, every line centred across the label.

#include "source/interface/LabelWidget.h"

namespace Nuzo {

class TurboTimerLabel : public LabelWidget {
public:
    TurboTimerLabel();

    void Draw(Graphics* g) override;
};

} // namespace Nuzo
