// The tour's classic-family games: classic from its first deal through the
// hint, the tips, the options over the game, a level change and the end of
// the game with its high-score name entry and game-over screen; action with
// its timer tip, pause and time-up; endless; and the saved-game question.

#include "source/board/CBoardLmx2.h"
#include "source/interface/InterfaceButton.h"
#include "source/screens/HighScoreNameDialog.h"
#include "source/screens/MainMenu.h"
#include "source/screens/OptionsDialog.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/tour/ScreenTourFixture.h"

namespace ZrTour {
namespace {

using Nuzo::CBoardLmx2;
using Nuzo::ZorORAre;

constexpr int kTipContinue = 1000;
constexpr int kTipOk = 1002;

class GamesTour : public ScreenTourFixture {
protected:
    // A new game of the menu's button, dealt from a fixed seed; frames
    // until the first deal has settled.
    CBoardLmx2& NewGame(Nuzo::MainMenu::ButtonId button, const char* title) {
        ZorORAre& app = *ZorORAre::Instance();
        app.mFixedBoardSeed = 11;
        Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).ButtonDepress(button);
        Frames(75);
        Stop(std::string(title) + ": gems falling in");
        CBoardLmx2& board = Board();
        EXPECT_TRUE(FramesUntil(
            [&] { return board.mShowState == Nuzo::Board::SHOW_SHOWN && board.mState == CBoardLmx2::STATE_IDLE; }))
            << title;
        Frames(20);
        return board;
    }
    static CBoardLmx2& Board() { return dynamic_cast<CBoardLmx2&>(*ZorORAre::Instance()->mBoard); }
    // A touch on the cell, in the board's pixels.
    static void TouchCell(CBoardLmx2& board, int col, int row) {
        const int x = board.mGridRect.mX + col * 40 + 20, y = board.mGridRect.mY + row * 40 + 20;
        board.MouseDown(x, y, 1);
        board.MouseUp(x, y, 1);
    }
    void StateStop(int state, const std::string& name) {
        ASSERT_TRUE(FramesUntil([&] { return ZorORAre::Instance()->mCurrentState == state; })) << name;
        Frames(60);
        Stop(name);
    }
};

TEST_F(GamesTour, ClassicFromTheFirstDealToGameOver) {
    Loaded();
    CBoardLmx2& board = NewGame(Nuzo::MainMenu::BUTTON_CLASSIC, "classic");
    Stop("classic: the board");
    board.TryShowHint();
    Frames(12);
    Stop("classic: hint");
    Frames(100);

    TouchCell(board, 0, 0);
    TouchCell(board, 5, 5);
    Frames(40);
    Stop("classic: tip, adjacent gems");
    Answer(kTipOk);
    Frames(40);

    board.mGrid[4][3]->mIsPower = true;
    board.CheckForHints();
    Frames(40);
    Stop("classic: power gem tip");
    Answer(kTipContinue);
    Frames(30);
    board.mGrid[2][6]->mColor = Nuzo::kHyperCubeColor;
    board.CheckForHints();
    Frames(40);
    Stop("classic: hyper cube tip");
    Answer(kTipContinue);
    Frames(40);

    board.ButtonDepress(0);
    Frames(60);
    Stop("classic: options over the game");
    Screen<Nuzo::OptionsDialog>(ZorORAre::SLOT_OPTIONS).ButtonDepress(Nuzo::OptionsDialog::BUTTON_BACK);
    ASSERT_TRUE(FramesUntil([&] { return board.mShowState == Nuzo::Board::SHOW_SHOWN; }));
    Frames(30);

    // The level's bar fills: LEVEL UP!, the whirlpool, the tunnel, level 2.
    board.mScore = board.mLevelTarget + 10;
    ASSERT_TRUE(FramesUntil([&] { return board.mState == CBoardLmx2::STATE_LEVEL_COMPLETE; }));
    Frames(20);
    Stop("classic: level up");
    ASSERT_TRUE(FramesUntil([&] { return board.mState == CBoardLmx2::STATE_LEVEL_TRANSITION; }));
    Frames(55);
    Stop("classic: whirlpool");
    Frames(60);
    Stop("classic: tunnel");
    ASSERT_TRUE(FramesUntil([&] { return board.mState == CBoardLmx2::STATE_IDLE && board.mLevel == 2; }));
    Frames(20);
    Stop("classic: level 2");

    // No move left: the gems burst and fly, then the name entry of a high
    // score and the game-over screen.
    ZrTest::SetGrid(board, ZrTest::kStuckPosition);
    board.mState = CBoardLmx2::STATE_FALLING;
    ASSERT_TRUE(FramesUntil([&] { return board.mState == CBoardLmx2::STATE_GAME_ENDING; }));
    Frames(30);
    Stop("classic: no moves");
    Frames(50);
    Stop("classic: gems flying off");
    StateStop(Nuzo::kStateNameEntry, "high score name entry");
    Screen<Nuzo::HighScoreNameDialog>(ZorORAre::SLOT_NAME_ENTRY)
        .EditWidgetText(Nuzo::HighScoreNameDialog::kEditId, L"Robin");
    StateStop(Nuzo::kStateGameOver, "game over");
}

TEST_F(GamesTour, ActionEndlessAndTheSavedGameQuestion) {
    Loaded();
    CBoardLmx2& action = NewGame(Nuzo::MainMenu::BUTTON_ACTION, "action");
    ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr; }));
    Frames(40);
    Stop("action: timer tip");
    Answer(kTipContinue);
    Frames(60);
    action.ButtonDepress(3);
    Frames(60);
    Stop("action: paused");
    action.MouseDown(160, 240, 1);
    action.MouseUp(160, 240, 1);
    Frames(60);
    Stop("action: playing");
    action.mBarDrain = 10.0 * action.mLevelTarget;
    ASSERT_TRUE(FramesUntil([&] { return action.mState == CBoardLmx2::STATE_GAME_ENDING; }));
    Frames(30);
    Stop("action: time up");

    ZorORAre& app = *ZorORAre::Instance();
    ASSERT_TRUE(FramesUntil(
        [&] { return app.mCurrentState == Nuzo::kStateGameOver || app.mCurrentState == Nuzo::kStateNameEntry; }));
    if (app.mCurrentState == Nuzo::kStateNameEntry)
        Screen<Nuzo::HighScoreNameDialog>(ZorORAre::SLOT_NAME_ENTRY)
            .EditWidgetText(Nuzo::HighScoreNameDialog::kEditId, L"Sam");
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateGameOver; }));
    Enter(Nuzo::kStateMainMenu);

    CBoardLmx2& endless = NewGame(Nuzo::MainMenu::BUTTON_ENDLESS, "endless");
    Stop("endless: the board");
    endless.ButtonDepress(0);
    Frames(60);
    Screen<Nuzo::OptionsDialog>(ZorORAre::SLOT_OPTIONS).ButtonDepress(Nuzo::OptionsDialog::BUTTON_QUIT);
    Frames(40);
    Stop("endless: quit sheet");
    Answer(ZorORAre::kButtonDanger);
    Frames(90);
    Screen<Nuzo::MainMenu>(ZorORAre::SLOT_MAIN_MENU).ButtonDepress(Nuzo::MainMenu::BUTTON_ENDLESS);
    Frames(40);
    Stop("endless: continue the saved game");
    Answer(ZorORAre::kButtonFirst);
    Frames(90);
    Stop("endless: the saved game");
}

} // namespace
} // namespace ZrTour
