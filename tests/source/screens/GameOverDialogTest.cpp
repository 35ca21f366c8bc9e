// The game-over screen after a real classic game: the statistics it shows
// and how it formats them, where its buttons lead, and its look.

#include "source/board/Board.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/screens/GameOverDialog.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"

#include <filesystem>

namespace {

using Nuzo::GameOverDialog;
using Nuzo::ZorORAre;

// Runs a real classic game, overwrites its board's statistics, ends it and checks what the
// game-over screen makes of them. EndedGame does the whole path from launch to the settled screen,
// and Values reads the shown texts back so that they can be compared in one go. The duration
// format is checked on its own, without a running application.
class GameOverDialogTest : public ZrTest::GameAppFixture {
protected:
    // A classic game ended with the given statistics, the screen come in.
    GameOverDialog& EndedGame(int seconds, int gems, int cascade, int combo, int score) {
        // The steps depend on each other: loading must finish before a game starts, the seed must
        // be set before NewGame, and the statistics must be in the board before DoGameOver brings
        // in the screen that shows them.
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        app.mFixedBoardSeed = 11;
        app.NewGame();
        for (int frame = 0; frame < 30; ++frame) Frame();
        Nuzo::Board& board = *app.mBoard;
        board.mTimePlayed = seconds;
        board.mGemsCleared = gems;
        board.mBestCascade = cascade;
        board.mBestMovePoints = combo;
        board.mScore = score;
        app.DoGameOver(false);
        // The cap of 30 frames lets a transition that never ends show up as a failed check instead
        // of a hanging test.
        for (int frame = 0; frame < 30 && app.mTransactionCount > 0; ++frame) Frame();
        return *dynamic_cast<GameOverDialog*>(app.mInterfaceWidgets[ZorORAre::SLOT_GAME_OVER]);
    }
    static std::vector<std::wstring> Values(const GameOverDialog& dialog) {
        std::vector<std::wstring> values;
        // The value labels follow the captions in the same array. Five values are expected, so
        // kStats is 5 and the loop reads indices 5 to 9.
        for (int i = GameOverDialog::kStats; i < 2 * GameOverDialog::kStats; ++i)
            values.push_back(dialog.mStatLabels[i]->mText);
        return values;
    }
};

// Minutes are padded with a space to two places and never roll over into hours: 75 seconds give "
// 1:15", 3600 give "60:00", and 6001 widen the field to "100:01".
TEST_F(GameOverDialogTest, DurationsKeepMinutesAndPadTheirSeconds) {
    struct Row {
        int seconds;
        const wchar_t* shown;
    } rows[] = {{0, L" 0:00"}, {59, L" 0:59"}, {75, L" 1:15"}, {3600, L"60:00"}, {6001, L"100:01"}};
    for (const Row& row : rows) EXPECT_EQ(GameOverDialog::FormatDuration(row.seconds), row.shown) << row.seconds;
}

TEST_F(GameOverDialogTest, AnEndedGameShowsItsStatisticsAndTheButtonsLead) {
    GameOverDialog& dialog = EndedGame(59, 0, 4, 12345, 1234567);
    ZorORAre& app = *ZorORAre::Instance();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateGameOver);
    EXPECT_EQ(Values(dialog), (std::vector<std::wstring>{L" 0:59", L"0", L"4", L"12,345", L"1,234,567"}));
    EXPECT_EQ(dialog.mStatLabels[0]->mX, 28) << "the rows stay 28 pixels from the left";
    EXPECT_GT(dialog.mPlayButton->mY, dialog.mStatLabels[4]->mY) << "PLAY below the statistics";
    EXPECT_LT(dialog.mPlayButton->mY, dialog.mMenuButton->mY) << "MENU and SCORES at the bottom";
    EXPECT_LT(dialog.mMenuButton->mX, dialog.mScoresButton->mX);

    Frame();
    Nuzo::CapturedFrame frame = mPlatform->View().ReadFrame();
    EXPECT_EQ(ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_SCREENS_GOLDEN_DIR) / "game_over.png").string(), 24), "");

    dialog.ButtonDepress(GameOverDialog::BUTTON_SCORES);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateScoresFromGameOver);
    // The screen is re-entered without another DoGameOver, so the values have to outlast the visit
    // to the scores.
    app.GotoInterfaceState(Nuzo::kStateGameOver);
    EXPECT_EQ(Values(dialog)[4], L"1,234,567") << "back from the scores, the same values";
    Nuzo::Board* finished = app.mBoard;
    dialog.ButtonDepress(GameOverDialog::BUTTON_PLAY);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    EXPECT_NE(app.mBoard, finished) << "a new game of the same mode";
    // PLAY has left the game-over state, so it is entered again before MENU can be tried.
    app.GotoInterfaceState(Nuzo::kStateGameOver);
    dialog.ButtonDepress(GameOverDialog::BUTTON_MENU);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
}

} // namespace
