#pragma once
// The one-minute mode's look of the options slider and check box: the same
// touches and reports as the base controls, drawn with the mode's own bar,
// thumb, box and mark.

#include "source/screens/OptionsControls.h"

namespace Nuzo {

class TurboOptionsSlider : public OptionsSlider {
public:
    TurboOptionsSlider(int id, SliderListener* listener);
    void Draw(Graphics* g) override;
};

class TurboOptionsCheckbox : public OptionsCheckbox {
public:
    TurboOptionsCheckbox(int id, CheckboxListener* listener);
    void Draw(Graphics* g) override;
};

} // namespace Nuzo
