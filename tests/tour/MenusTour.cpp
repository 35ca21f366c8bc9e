// The tour's menus: loading, the main menu and its sheets, the options with
// the legal sheet, every help panel, the high scores and the more-games list.

#include "source/profile/Profile.h"
#include "source/screens/HelpScreen.h"
#include "source/screens/MainMenu.h"
#include "source/screens/OptionsDialog.h"
#include "source/screens/SendLogsDialog.h"
#include "tests/tour/ScreenTourFixture.h"

namespace ZrTour {
namespace {

using Nuzo::ZorORAre;

class MenusTour : public ScreenTourFixture {};

// A help panel once its swap has ended and, on the panels that make a
// special gem, once that gem has appeared.
int PanelShownFrames(int panel) {
    for (int special : {2, 3, 6, 7, 9})
        if (panel == special) return 140;
    return 105;
}

TEST_F(MenusTour, MenusOptionsHelpScoresAndMoreGames) {
    ZorORAre& app = Launched();
    Frames(3);
    Stop("loading");
    ASSERT_TRUE(RunUntilLoaded(app));
    app.mProfile->EnterScore(L"Robin", 0, 123456, 4);
    app.mProfile->EnterScore(L"Sam", 0, 45600, 2);
    app.mProfile->EnterScore(L"Alex", 1, 98000, 3);
    Frames(60);
    Stop("main menu");

    auto& menu = Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU);
    menu.TouchServerChangeGesture();
    Frames(40);
    Stop("log mailing sheet");
    Answer(Nuzo::SendLogsDialog::BUTTON_CANCEL);
    Frames(40);

    menu.ButtonDepress(Nuzo::MainMenu::BUTTON_OPTIONS);
    Frames(60);
    Stop("options");
    auto& options = Screen<Nuzo::OptionsDialog>(ZorORAre::SLOT_OPTIONS);
    options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_LEGAL);
    Frames(40);
    Stop("options: legal sheet");
    Answer(ZorORAre::kButtonCancel);
    Frames(40);

    options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_HELP);
    Frames(30);
    auto& help = Screen<Nuzo::HelpScreen>(ZorORAre::SLOT_HELP);
    for (size_t i = 0; i < help.mPanels.size(); ++i) {
        help.AnimatePanel(static_cast<int>(i));
        Frames(PanelShownFrames(help.mPanels[i]));
        Stop("help: panel " + std::to_string(help.mPanels[i]));
    }

    Enter(Nuzo::kStateScoresFromMenu);
    Stop("high scores");
    Enter(Nuzo::kStateMoreGames);
    Stop("more games");
}

} // namespace
} // namespace ZrTour
