#pragma once
// The one-minute mode's options (slot 22): over a running one-minute game
// (state 5), from the hub (31) and from the boost menu (35). The base dialog
// does all the reacting; this class builds the mode's widgets into the
// base's members, adds the Boost Auto-Renew box with its explanation, and
// lays everything out for each state and orientation.

#include "source/screens/OptionsDialog.h"

namespace Nuzo {

class FancyTextWidget;

class TurboOptionsDialog : public OptionsDialog {
public:
    explicit TurboOptionsDialog(ZorORAre* app);
    ~TurboOptionsDialog() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    FancyTextWidget* mAutoRenewText = nullptr;

private:
    bool InOneMinuteGame(int state) const;
    void ShowCurrentSettings();
    void LayOutPortrait(int state);
    void LayOutLandscape(int state);
    void ComposeAutoRenewText(int x, int y, int width, int lines);
};

} // namespace Nuzo
