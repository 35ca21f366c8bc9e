// The game's record in the profile: only what was not recorded before is
// added, best score and high-score entries only where the mode keeps them,
// play time counted once even for a board destroyed while paused, and the
// game-over route only once the board is on screen.

#include "tests/source/board/BoardTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

// Indices into the services' mStats, in the order of the initialiser list used below. Index 2 is
// left out because no test here checks it.
enum { BEST_SCORE = 0, TIME_PLAYED = 1, GEMS = 3, CASCADE = 4, COMBO = 5, POWER = 6, CUBES = 7 };

TEST(BoardGameOverTest, TheRecordAddsOnlyWhatWasNotRecordedBefore) {
    struct Row {
        const char* name;
        int mode;
        bool ended;
        const wchar_t* lastName;
        int bestScore;
        bool entered;
        const wchar_t* enteredAs;
    };
    const Row rows[] = {
        {"classic game that ended", 0, true, L"", 9000, true, L"Player"},
        {"action game that ended, under the last name", 1, true, L"Ann", 9000, true, L"Ann"},
        {"endless game that ended", 3, true, L"", 100, false, L""},
        {"classic game left unfinished", 0, false, L"", 9000, false, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::RecordingBoardServices services(row.mode);
        // Starting profile: best score 100, 50 seconds played, 1000 gems, cascade 3, combo 200, 4
        // power gems and 1 cube.
        services.mStats = {100, 50, 0, 1000, 3, 200, 4, 1};
        services.mLastName = row.lastName;
        {
            // The inner scope destroys the board before the checks. For the unfinished game that
            // destruction is the only thing that can write the record; ended games expect the same
            // totals, so ending and then destroying must not count twice. The services are
            // declared outside because the board still uses them as it goes.
            CBoardLmx2 board(services, 1);
            // A game loaded with part of it already recorded, then played on.
            board.mPlaySeconds = 70;
            board.mReportedPlaySeconds = 60;
            board.mGemsCleared = 300;
            board.mReportedGemsCleared = 250;
            board.mPowerGemsMade = 5;
            board.mReportedPowerGems = 2;
            board.mHyperCubesMade = 1;
            board.mReportedHyperCubes = 1;
            board.mBestCascade = 7;
            board.mBestMovePoints = 150;
            board.mScore = 9000;
            board.mLevel = 3;
            if (row.ended)
                board.EndGameNoMoves();
        }
        // Totals grow by the difference between a counter and its reported twin: 70 - 60 = 10
        // seconds here, 300 - 250 = 50 gems below, and 1 - 1 = 0 cubes.
        EXPECT_EQ(services.mStats[TIME_PLAYED], 50 + 10);
        EXPECT_EQ(services.mStats[GEMS], 1000 + 50);
        EXPECT_EQ(services.mStats[POWER], 4 + 3);
        EXPECT_EQ(services.mStats[CUBES], 1);
        // Cascade and combo are records and not sums, so the larger value stays: 7 beats 3, but
        // 150 does not beat 200.
        EXPECT_EQ(services.mStats[CASCADE], 7);
        EXPECT_EQ(services.mStats[COMBO], 200);
        EXPECT_EQ(services.mStats[BEST_SCORE], row.bestScore);
        ASSERT_EQ(services.mScoreEntries.size(), row.entered ? 1u : 0u);
        if (row.entered) {
            EXPECT_EQ(services.mScoreEntries[0].name, row.enteredAs);
            EXPECT_EQ(services.mScoreEntries[0].score, 9000);
            EXPECT_EQ(services.mScoreEntries[0].level, 3);
            EXPECT_EQ(services.mLastHighScorePos, 0);
        }
    }
}

TEST(BoardGameOverTest, AScoreOutsideTheTableIsNotEntered) {
    ZrTest::RecordingBoardServices services(0);
    // The game is classic and properly ended, so only 4000 against 5000 keeps it out.
    services.mLowestHighScore = 5000;
    CBoardLmx2 board(services, 1);
    board.mScore = 4000;
    board.EndGameNoMoves();
    EXPECT_EQ(services.mLastHighScorePos, -1);
    EXPECT_TRUE(services.mScoreEntries.empty());
}

TEST(BoardGameOverTest, ABoardDestroyedWhilePausedCountsItsTimeOnce) {
    ZrTest::RecordingBoardServices services(0);
    {
        CBoardLmx2 board(services, 1);
        // At 100 ticks a second the remainder is dropped, giving 12. Counting at the pause and
        // again on destruction would give 24.
        board.mUpdateCount = 1234; // 12 s of play
        board.Pause(true, false);
    }
    EXPECT_EQ(services.mStats[TIME_PLAYED], 12);
}

TEST(BoardGameOverTest, TheTenthPowerGemAndFifthCubeSwitchTheirTipsOff) {
    ZrTest::RecordingBoardServices services(0);
    services.mHintsOff = 0;
    // One more of each, added when the board is destroyed, reaches the limits: 9 + 1 = 10 and 4 +
    // 1 = 5.
    services.mStats[POWER] = 9;
    services.mStats[CUBES] = 4;
    {
        CBoardLmx2 board(services, 1);
        board.mPowerGemsMade = 1;
        board.mHyperCubesMade = 1;
    }
    EXPECT_FALSE(services.WantsHint(1));
    EXPECT_FALSE(services.WantsHint(2));
}

TEST(BoardGameOverTest, TheGameOverRouteWaitsForTheBoardOnScreen) {
    BoardUnderTest t(0, 2);
    t.RunUntilRest();
    t.board.EndGameNoMoves();
    t.board.HideNow();
    // Long enough for the ending to have run its course: a single tick after ShowNow completes it,
    // so only the hidden board was holding it back.
    t.Ticks(1500);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_ENDING);
    EXPECT_TRUE(t.board.mGemsFlying);
    EXPECT_TRUE(t.services.mGameOvers.empty());
    t.board.ShowNow();
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_OVER);
    EXPECT_FALSE(t.board.mGemsFlying);
    EXPECT_EQ(t.services.mGameOvers.size(), 1u);
}

} // namespace
