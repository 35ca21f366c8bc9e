#pragma once
// The high-score screen (slot 7): the tabbed score view above BACK and
// RESET. It is shown from the options (states 13 and 14), from the
// game-over screen (15) and from the one-minute options (33, 37); BACK
// returns to where it came from, and RESET empties every table after the
// application's confirmation sheet.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class PodSmallButton;
class ScoresWidget;
class ZorORAre;

class HighScoreDialog : public InterfaceWidget, public ButtonListener {
public:
    enum ButtonId { BUTTON_BACK = 0, BUTTON_RESET = 1 };

    explicit HighScoreDialog(ZorORAre* app);
    ~HighScoreDialog() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    // Where BACK leads from the state the screen shows in.
    static int BackTarget(int state);

    ScoresWidget* mScoresWidget;
    PodSmallButton* mBackButton;
    PodSmallButton* mResetButton;

private:
    ZorORAre* mGame;
};

} // namespace Nuzo
