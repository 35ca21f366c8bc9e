#pragma once
// The title screen (slot 3, state 2 only, always over the menu background):
// the animated logo, the four big mode buttons (CLASSIC, ACTION, ENDLESS and
// the one-minute mode's TURBO), the maker's chest for the more-games list and
// the options button. It starts the offline games, leads to the online mode,
// the more-games list and the options, tells the player of coin purchases
// left over from an earlier run, and answers the developer's four-finger
// touch with the log mailing sheet.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/InterfaceWidget.h"
#include "source/online/coins/CoinStoreInterface.h"

#include <memory>
#include <vector>

namespace Nuzo {

class InterfaceButton;
class PodBigButton;
class PodQuokkaButton;
class PodRoundButton;
class PodTurboButton;
class SendLogsDialog;
class SparklyLogo;
class ZorORAre;

class MainMenu : public InterfaceWidget, public ButtonListener, public DialogListener, public CoinStoreListener {
public:
    enum ButtonId { BUTTON_CLASSIC = 0, BUTTON_ACTION, BUTTON_ENDLESS, BUTTON_TURBO, BUTTON_MORE_GAMES, BUTTON_OPTIONS };
    // How long the entry holds the transaction, and the exit's fade.
    static constexpr float kEntrySeconds = 0.9f;
    static constexpr float kExitSeconds = 0.25f;

    explicit MainMenu(ZorORAre* app);
    ~MainMenu() override;

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void coinStoreStatus(int status) override;

    void Draw(Graphics* g) override;
    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void TouchCheatGesture() override {}
    // The developer's four-finger touch: the log mailing sheet.
    void TouchServerChangeGesture() override;

    SparklyLogo* mLogo;
    PodBigButton* mClassicButton;
    PodBigButton* mActionButton;
    PodBigButton* mEndlessButton;
    PodTurboButton* mTurboButton;
    PodQuokkaButton* mMoreGamesButton;
    PodRoundButton* mOptionsButton;
    // The sheet the gesture made last; each gesture makes a fresh one.
    std::unique_ptr<SendLogsDialog> mSendLogsDialog;

private:
    // Every child, and the six buttons in the order of their ids.
    std::vector<Widget*> Controls() const;
    std::vector<InterfaceButton*> Buttons() const;
    void StartGame(int mode);
    void DropSendLogsDialog();

    ZorORAre* mGame;
};

} // namespace Nuzo
