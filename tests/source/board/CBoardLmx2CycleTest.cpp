// The update tick: pauses, the rolling score, banners, rows and columns of
// board pixels, the selection glow and the game's progress flag.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

// Pauses are counted, so the update count stands still until both pauses are undone. Twenty paused
// ticks are enough to bring the alpha down to 0, and a single tick after the last resume lifts it
// to 0.05.
TEST(BoardCycleTest, PausesNestAndOnlyVisiblePausesFadeTheBoard) {
    BoardUnderTest t;
    t.board.Pause(true, false);
    t.board.Pause(true, false);
    const int count = t.board.mUpdateCount;
    t.Ticks(20);
    EXPECT_EQ(t.board.mUpdateCount, count);
    EXPECT_FLOAT_EQ(t.board.mBoardAlpha, 0.0f);
    // This undoes one of the two pauses, so the next tick must still leave the update count alone.
    t.board.Unpause(true);
    t.Ticks(1);
    EXPECT_EQ(t.board.mUpdateCount, count);
    t.board.Unpause(true);
    t.Ticks(1);
    EXPECT_EQ(t.board.mUpdateCount, count + 1);
    EXPECT_FLOAT_EQ(t.board.mBoardAlpha, 0.05f);

    t.board.Pause(false, false); // invisible: frozen at once, no fading
    t.Ticks(5);
    EXPECT_FLOAT_EQ(t.board.mBoardAlpha, 0.05f);
    t.board.Unpause(false);
    t.board.Unpause(false); // an unmatched resume changes nothing
    // The extra resume must not push either counter below zero.
    EXPECT_EQ(t.board.mPauseCount, 0);
    EXPECT_EQ(t.board.mVisiblePauseCount, 0);
}

TEST(BoardCycleTest, PausedTimeIsNotPlayTime) {
    BoardUnderTest t;
    // At 100 ticks a second this is 2.5 seconds. The pause banks whole seconds, hence the 2
    // expected below.
    t.Ticks(250);
    t.board.Pause(false, false);
    EXPECT_EQ(t.board.mPlaySeconds, 2);
    t.board.mUpdateCount += 1000; // time passing while paused does not count
    t.board.Unpause(false);
    // The resume starts a new stretch of play at the current count, which leaves the 1000 ticks
    // added during the pause out of it.
    EXPECT_EQ(t.board.mPlayStartTick, t.board.mUpdateCount);
}

TEST(BoardCycleTest, ScoreRollsTowardTheScore) {
    struct Row {
        const char* name;
        int score;
        int shown;
        double multiplier;
        int expected;
    };
    // In the first row the gap is 1000: 4 % of it is 40, plus 1 gives 4041. In the second the same
    // step would overshoot a gap of 1, so the result stops at 10. Rolling down, a gap of 200 takes
    // a step of 3 and a gap of 20 a step of 1.
    const Row rows[] = {{"up by 4 % and one multiplier", 5000, 4000, 1.0, 4041},
                        {"never past the score", 10, 9, 1.0, 10},
                        {"far below rolls down by 3 M", 0, 200, 1.0, 197},
                        {"near below rolls down by M on even ticks", 100, 120, 1.0, 119}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t;
        t.board.mUpdateCount = 1; // the tick makes it 2, an even count
        t.board.mScore = row.score;
        t.board.mDisplayScore = row.shown;
        t.board.mPointMultiplier = row.multiplier;
        t.Ticks(1);
        EXPECT_EQ(t.board.mDisplayScore, row.expected);
    }
}

TEST(BoardCycleTest, LevelBannerAndGoArriveOnTime) {
    BoardUnderTest t;
    // The test stops one tick short of each event and then steps over it: 79 + 1 = 80 for the
    // banner, 80 + 219 + 1 = 300 for the go signal.
    t.Ticks(79);
    EXPECT_TRUE(t.services.mTexts.empty());
    t.Ticks(1);
    EXPECT_EQ(t.services.mTexts, std::vector<std::wstring>{L"LEVEL 1"});
    t.Ticks(219);
    EXPECT_EQ(t.services.CountSound(SOUND_GO), 0);
    t.Ticks(1);
    EXPECT_EQ(t.services.CountSound(SOUND_GO), 1);
    EXPECT_EQ(t.services.mTexts.back(), L"GO!");
}

TEST(BoardCycleTest, MusicStartsAtTheModesOffsetOnTheSecondUpdate) {
    struct Row {
        const char* name;
        int mode;
        int offset;
    };
    for (const Row& row : {Row{"classic", 0, 1234}, Row{"action", 1, 5678}}) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode);
        t.Ticks(1);
        EXPECT_TRUE(t.services.mMusic.empty());
        // Running on to tick 6 instead of 2 also shows that the music is not started again on
        // later updates, since a second entry would break the comparison.
        t.Ticks(5);
        EXPECT_EQ(t.services.mMusic, (std::vector<std::pair<int, int>>{{0, row.offset}}));
    }
}

TEST(BoardCycleTest, ActionTimerTipOpensOnceAtTick430WhileWanted) {
    struct Row {
        const char* name;
        int mode;
        bool wanted;
        size_t tips;
    };
    const Row rows[] = {{"action, wanted", 1, true, 1}, {"action, switched off", 1, false, 0},
                        {"classic", 0, true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode);
        // The value is a set of bits for switched-off hints: 0 leaves every hint wanted, ~0u
        // switches them all off.
        t.services.mHintsOff = row.wanted ? 0u : ~0u;
        t.Ticks(CBoardLmx2::kTimerTipTick - 1);
        EXPECT_TRUE(t.services.mTips.empty());
        // The run goes well past the opening tick, so a tip that opened twice would be counted.
        t.Ticks(200);
        // This has to be an ASSERT, because the first tip is read below and an empty list has
        // none.
        ASSERT_EQ(t.services.mTips.size(), row.tips);
        if (row.tips > 0) {
            EXPECT_EQ(t.services.mTips[0].dialogId, 16);
            t.board.DialogButtonDepress(16, 1000);
            EXPECT_FALSE(t.services.WantsHint(5));
        }
    }
}

TEST(BoardCycleTest, IdleTimeRestartsEveryFifteenSecondsOrTenInAction) {
    struct Row {
        const char* name;
        int mode;
        int period;
    };
    // The periods are 1500 and 1000 ticks plus one: the counter still reads 1500 in classic and
    // goes back to 0 on the tick after.
    for (const Row& row : {Row{"classic", 0, 1501}, Row{"action", 1, 1001}}) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode);
        t.RunUntilRest();
        const int idleBefore = t.board.mIdleTicks;
        t.board.mMovedSinceHint = true;
        // The idle counter may already have moved when the board comes to rest, so that part is
        // taken off. With 1 idle tick so far, classic needs 1501 - 1 - 1 = 1499 more to read 1500.
        t.Ticks(row.period - idleBefore - 1);
        EXPECT_EQ(t.board.mIdleTicks, row.period - 1);
        t.Ticks(1);
        EXPECT_EQ(t.board.mIdleTicks, 0);
        EXPECT_FALSE(t.board.mMovedSinceHint); // an automatic hint never costs points
    }
}

TEST(BoardCycleTest, ADeletedBoardRecordsAGameLeftBeforeItsFirstMove) {
    struct Row {
        const char* name;
        bool moved;
        int counted;
    };
    for (const Row& row : {Row{"no move made", false, 1}, Row{"after a move", true, 0}}) {
        SCOPED_TRACE(row.name);
        // The services must outlive the board, whose destructor reports to them when the inner
        // block ends.
        ZrTest::RecordingBoardServices services;
        {
            CBoardLmx2 board(services, 1);
            board.mNoMoveYet = !row.moved;
        }
        EXPECT_EQ(services.mGamesLeftBeforeFirstMove, row.counted);
    }
}

TEST(BoardCycleTest, ADeletedBoardRaisesTheModesBestLevel) {
    struct Row {
        const char* name;
        int stored;
        bool gameEnded;
        int expected;
    };
    const Row rows[] = {{"higher level is stored", 2, false, 4},
                        {"lower level keeps the best", 7, false, 7},
                        {"a game that ended stores its level too", 2, true, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::RecordingBoardServices services;
        services.mBestLevel = row.stored;
        {
            CBoardLmx2 board(services, 1);
            board.mLevelIndex = 4;
            if (row.gameEnded)
                board.ProcessEndGameInfo(); // the record made when the game ends

        }
        // The larger of the stored level and the board's level index survives: 4 against 2 gives
        // 4, 4 against 7 gives 7. When the game has already recorded its end, deleting the board
        // must leave that 4 in place.
        EXPECT_EQ(services.mBestLevel, row.expected);
    }
}

TEST(BoardCycleTest, BoardPixelsMapToRowsAndColumns) {
    BoardUnderTest t;
    // A cel is 40 pixels wide, so 39 / 40 = 0 and 319 / 40 = 7, while 320 would give 8, off the
    // board. Pixel -1 needs its own check, because integer division truncates -1 / 40 to 0, a
    // valid index.
    const int cases[][2] = {{39, 0}, {40, 1}, {319, 7}, {320, -1}, {-1, -1}, {0, 0}};
    for (auto [pixel, index] : cases) {
        SCOPED_TRACE(pixel);
        EXPECT_EQ(t.board.GetRowAt(pixel), index);
        EXPECT_EQ(t.board.GetColAt(pixel), index);
    }
}

TEST(BoardCycleTest, SelectedGemGlowsUpAndDecaysAfterwards) {
    BoardUnderTest t;
    t.RunUntilRest();
    CPieceLmx2* gem = t.board.mGrid[4][4].get();
    t.board.mSelectedPiece = gem;
    t.Ticks(1);
    // The values fit a decay of 0.012 a tick, not below zero, and a rise of 0.045 while selected:
    // 0 + 0.045, then 0.045 - 0.012 + 0.045 = 0.078, then 0.078 - 0.012 = 0.066 once deselected.
    EXPECT_NEAR(gem->mGlowValue, 0.045, 1e-9); // starts from nothing
    t.Ticks(1);
    EXPECT_NEAR(gem->mGlowValue, 0.078, 1e-9);
    t.board.mSelectedPiece = nullptr;
    t.Ticks(1);
    EXPECT_NEAR(gem->mGlowValue, 0.066, 1e-9);
}

TEST(BoardCycleTest, ShowSlidesInOverFiftyTicksWhileTheApplicationDoesNotHoldIt) {
    BoardUnderTest t;
    t.board.HideNow();
    t.board.Show();
    EXPECT_DOUBLE_EQ(t.board.mShowRamp.GetOutVal(), 360.0);
    t.services.mFocusPaused = true;
    // Sixty ticks is longer than the whole slide, so a ramp that ignored the hold would have
    // finished here.
    t.Ticks(60);
    EXPECT_EQ(t.board.mShowState, Board::SHOW_SHOWING);
    EXPECT_DOUBLE_EQ(t.board.mShowRamp.GetOutVal(), 360.0) << "held still";
    t.services.mFocusPaused = false;
    // The held ticks must not count toward the slide: it still takes the full 49 + 1 ticks from
    // here.
    t.Ticks(49);
    EXPECT_EQ(t.board.mShowState, Board::SHOW_SHOWING);
    EXPECT_GT(t.board.mShowRamp.GetOutVal(), 0.0);
    t.Ticks(1);
    EXPECT_EQ(t.board.mShowState, Board::SHOW_SHOWN);
    EXPECT_NEAR(t.board.mShowRamp.GetOutVal(), 0.0, 1e-9);
    EXPECT_TRUE(t.board.mVisible);
}

TEST(BoardCycleTest, PanFollowsBoardX) {
    // The three points fit (x - 160) * 5, with 160 the middle of a board 320 wide.
    EXPECT_EQ(Board::GetPanPosition(160), 0);
    EXPECT_EQ(Board::GetPanPosition(0), -800);
    EXPECT_EQ(Board::GetPanPosition(320), 800);
}

TEST(BoardCycleTest, NewBoardsStartAtTheirModesLevelOneValues) {
    struct Row {
        const char* name;
        int mode;
        double multiplier;
        int target;
    };
    // Target divided by multiplier is 500 in classic and endless and 300 in action, for example
    // 6000 / 20.
    const Row rows[] = {{"classic", 0, 1.0, 500}, {"action", 1, 20.0, 6000}, {"endless", 3, 10.0, 5000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode);
        EXPECT_DOUBLE_EQ(t.board.mPointMultiplier, row.multiplier);
        EXPECT_EQ(t.board.mLevelTarget, row.target);
        EXPECT_TRUE(t.board.mNoMoveYet);
        EXPECT_FALSE(t.board.IsInProgress());
    }
    BoardUnderTest action(1);
    EXPECT_DOUBLE_EQ(action.board.mActionTargetBase, 350.0);
    EXPECT_DOUBLE_EQ(action.board.mActionTargetStep, 60.0);
    EXPECT_EQ(action.board.mGraceTicks, 250);
}

} // namespace
