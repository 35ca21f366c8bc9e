#pragma once
// The screen that closes a classic, action or endless game (slot 10, state
// 23, over the finished board): a game-over title over a panel with the
// game's five statistics, and PLAY (a new game of the same mode), MENU and
// SCORES (the high scores over the finished game). It reads the statistics
// from the board each time it is set up and never writes them.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "source/interface/InterfaceWidget.h"

#include <string>
#include <vector>

namespace Nuzo {

class ImageWidget;
class LabelWidget;
class PodSmallButton;
class ZorORAre;

class GameOverDialog : public InterfaceWidget, public ButtonListener {
public:
    enum ButtonId { BUTTON_PLAY = 0, BUTTON_MENU = 1, BUTTON_SCORES = 2 };
    static constexpr int kStats = 5;
    static constexpr float kEntrySeconds = 0.8f;
    static constexpr float kExitSeconds = 0.5f;

    explicit GameOverDialog(ZorORAre* app);
    ~GameOverDialog() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    // A duration in whole seconds as the screen shows it: " 1:15", "60:00".
    static std::wstring FormatDuration(int seconds);

    // 0 to 4 the statistic names, 5 to 9 their values.
    std::vector<LabelWidget*> mStatLabels;
    int mStatNameWidth = 0;
    ImageWidget* mTitle = nullptr;
    ImageWidget* mPanel = nullptr;
    PodSmallButton* mPlayButton = nullptr;
    PodSmallButton* mMenuButton = nullptr;
    PodSmallButton* mScoresButton = nullptr;

private:
    void ShowStatistics();
    void LayOut();

    ZorORAre* mGame;
};

} // namespace Nuzo
