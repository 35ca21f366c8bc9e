#pragma once
// The screen shown once when the player's one-minute experience rank goes up
// (slot 23, state 41): a red box with "New Rank Achieved!", the new rank's
// badge and number over a turning sunburst, a hint to look at the rank on
// the leaderboard, and NEXT, which hands over to the after-game routing.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/InterfaceWidget.h"
#include "source/interface/SlicedDialog.h"

#include <string>

namespace Nuzo {

class FancyTextWidget;
class PodSpecialButton;
class ZorORAre;

class TurboLevelUpControl : public SlicedDialog {
public:
    explicit TurboLevelUpControl(ZorORAre* app);
    ~TurboLevelUpControl() override;

    void Draw(Graphics* g) override;
    // Reads the new rank, then slides the box and its heading in together.
    void SlideIn(WidgetTransitionSubType direction, float delay, float end);

    ZorORAre* mApp;
    FancyTextWidget* mHeading = nullptr;
    int mNewRank = 0;
    std::wstring mRankText;
    int mRankTextWidth = 0;

    // One angle for every draw of the box, never reset: a second visit
    // continues where the first stopped.
    static float fRot;
};

class TurboLevelUpScreen : public InterfaceWidget, public ButtonListener, public DialogListener {
public:
    static constexpr int kNextButtonId = 0;

    explicit TurboLevelUpScreen(ZorORAre* app);
    ~TurboLevelUpScreen() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int, int) override {}

    ZorORAre* mGame;
    TurboLevelUpControl* mControl = nullptr;
    PodSpecialButton* mNextButton = nullptr;
};

} // namespace Nuzo
