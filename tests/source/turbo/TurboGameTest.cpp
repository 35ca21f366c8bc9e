// Whole games: a game without input runs to its end and reports once with
// the statistics line; quitting reports an abandoned game; a bot that plays
// the first move it finds gives a game whose recorded moves, replayed on a
// fresh board of the same seed, give the identical result.

#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Nuzo;
using ZrTest::RecordingTurboServices;

using ZrTest::Fields;

// Runs frame steps until the game is reported or the limit passes.
int RunToReport(CBoardLmx3& board, RecordingTurboServices& services, int limit = 20000) {
    for (int frame = 0; frame < limit; ++frame) {
        board.Update();
        // The result is the index of the reporting frame, one less than the updates made. Getting
        // the limit back means there was no report.
        if (!services.mOnline.mEndCalls.empty())
            return frame;
    }
    return limit;
}

TEST(TurboGame, AGameWithoutInputReportsOnceWithItsStatisticsLine) {
    RecordingTurboServices services;
    services.mOnline.mBalance = 1200;
    CBoardLmx3 board(services, 11);
    const int frames = RunToReport(board, services);
    ASSERT_LT(frames, 20000);
    // Further frames after the report, to show that it isn't sent again.
    for (int i = 0; i < 500; ++i)
        board.Update();
    ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u);
    const ZrTest::EndGameCall& call = services.mOnline.mEndCalls[0];
    EXPECT_TRUE(call.completed);
    EXPECT_EQ(call.score, 0);
    const std::vector<std::string> fields = Fields(call.stats);
    ASSERT_EQ(fields.size(), 22u) << call.stats;
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], "6000");
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[11], "1") << "multiplier at time up";
    EXPECT_EQ(fields[17], "1200") << "coin total";
    EXPECT_EQ(fields[18], "") << "no boosts";
    // No frame was drawn: every measured second counted none.
    EXPECT_EQ(fields[19], "0");
    EXPECT_EQ(fields[20], "0");
    EXPECT_EQ(fields[21], "0");
    EXPECT_EQ(services.mGameOvers, std::vector<bool>{true});
    EXPECT_EQ(services.mCoinsEarned, std::vector<int>{0});
    EXPECT_EQ(board.mBoardPhase, CBoardLmx3::PHASE_FINISHED);
    // Slide, free start, a minute, the wait, the shake and the fall.
    EXPECT_GT(frames, 67 + 250 + 6000 + 125 + 90 + 280);
    EXPECT_LT(frames, 67 + 250 + 6000 + 125 + 90 + 280 + 200);
}

TEST(TurboGame, QuitReportsAnAbandonedGame) {
    RecordingTurboServices services;
    CBoardLmx3 board(services, 11);
    for (int i = 0; i < 1000; ++i)
        board.Update();
    board.Quit();
    ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u);
    EXPECT_FALSE(services.mOnline.mEndCalls[0].completed);
    const std::vector<std::string> fields = Fields(services.mOnline.mEndCalls[0].stats);
    EXPECT_EQ(fields[0], "0");
    // The reported time leaves out the first 200 ticks, which pass before the clock counts.
    EXPECT_EQ(fields[1], std::to_string(board.mGameTicks - 200));
    board.Quit();
    // Longer than a whole game of about 6800 frames, so a game still running after Quit would
    // reach its natural end here and report again.
    for (int i = 0; i < 8000; ++i)
        board.Update();
    EXPECT_EQ(services.mOnline.mEndCalls.size(), 1u) << "an abandoned game is reported once";
    EXPECT_TRUE(services.mGameOvers.empty());
}

TEST(TurboGame, BoostsFieldNamesTheBoostsInEffectInBitOrder) {
    RecordingTurboServices services;
    services.mOnline.mGrantedMask = (1 << CBoardLmx3::BOOST_5SEC) | (1 << CBoardLmx3::BOOST_DETONATE);
    CBoardLmx3 board(services, 11);
    // The names are joined by an encoded vertical bar, %7C. Detonate comes first although the mask
    // above names 5SEC first: the order follows the bits.
    EXPECT_EQ(Fields(board.GetGameStatString())[18], "Detonate%7C5Sec");
    EXPECT_TRUE(board.mBoard[7][0]->IsFlagSet(CPieceLmx3::FLAG_DETONATE));
}

TEST(TurboGame, ALongStatisticsLineIsKeptWhole) {
    RecordingTurboServices services;
    services.mOnline.mGrantedMask = 0x1F;
    // Field 17 is the balance plus the coins earned. Each is set to -1000000000 so that the sum,
    // -2000000000, still fits an int; two values of -2000000000 would overflow.
    services.mOnline.mBalance = -1000000000;
    CBoardLmx3 board(services, 11);
    for (int& stat : board.mStats)
        stat = -2000000000;
    board.mPoints = board.mFpsMax = -2000000000;
    board.mCoinsEarned = -1000000000;
    const std::string& line = board.GetGameStatString();
    EXPECT_GT(line.size(), 256u);
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 22u);
    EXPECT_EQ(fields[18], "Mystery%7CDetonate%7CScramble%7C5Sec%7CFreeMult");
    EXPECT_EQ(fields[21], "-2000000000") << "the last field is not cut";
}

TEST(TurboGame, FirstFillPlacesGrantedRareGemsOnce) {
    RecordingTurboServices services;
    services.mOnline.mGrantedMask = (1 << CBoardLmx3::RARE_DAROZIDIR) | (1 << CBoardLmx3::BOOST_FREEMULT);
    CBoardLmx3 board(services, 11);
    int stars = 0, multipliers = 0;
    for (auto& row : board.mBoard)
        for (CPieceLmx3* gem : row) {
            // No null test here: the first fill must leave every cell occupied.
            stars += gem->IsFlagSet(CPieceLmx3::FLAG_STAR);
            multipliers += gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER);
        }
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(multipliers, 1);
    // The grant is cleared with the service once it is placed, so it isn't handed out again. The
    // free multiplier counts among the gems made.
    EXPECT_EQ(services.mOnline.mRareGemClears, 1);
    EXPECT_EQ(board.mMultiplierGemsMade, 1);
}

// A player that tries the first move the board offers whenever it is idle,
// and a log of what it did.
struct LoggedMove {
    int updateCnt;
    // An id rather than a pointer, because the replay runs on another board with its own gems. The
    // same seed and moves give the same ids.
    int pieceId;
    int row;
    int col;
};

std::vector<LoggedMove> PlayBot(CBoardLmx3& board, RecordingTurboServices& services) {
    std::vector<LoggedMove> log;
    for (int frame = 0; frame < 20000 && services.mOnline.mEndCalls.empty(); ++frame) {
        // Waits until the board is shown, the intro is over and nothing is moving, so each move
        // starts from a settled grid.
        if (board.mShowState == Board::SHOW_SHOWN && board.mIntroTicks1 <= 0 && !board.mTimeUp &&
            board.mSwapData.empty() && board.IsGameIdle()) {
            int out[4];
            // Runs at most once because of the break: it takes move 0, or queues nothing in this
            // frame if there is none.
            for (int n = 0; board.FindMove(out, n, true, true, false); ++n) {
                CPieceLmx3* gem = board.mBoard[out[1]][out[0]];
                // FindMove gives column before row, for the gem in out[0] and out[1] and for the
                // target in out[2] and out[3]; QueueMove takes the row first, hence the swapped
                // order.
                board.QueueMove(gem, out[3], out[2]);
                // Logged before Update raises the counter, the same point at which Replay compares
                // it.
                log.push_back({board.mUpdateCnt, gem->mId, out[3], out[2]});
                break;
            }
        }
        board.Update();
    }
    return log;
}

void Replay(CBoardLmx3& board, RecordingTurboServices& services, const std::vector<LoggedMove>& log) {
    std::size_t next = 0;
    for (int frame = 0; frame < 20000 && services.mOnline.mEndCalls.empty(); ++frame) {
        // Entries must be in order of their update. One whose count is never met would hold back
        // all those after it, and the results would differ.
        while (next < log.size() && log[next].updateCnt == board.mUpdateCnt) {
            const LoggedMove& m = log[next++];
            // Pushed straight into the queue, since the log has an id where QueueMove takes a gem.
            board.mQueuedMoves.push_back({m.updateCnt, m.pieceId, m.row, m.col, false, true});
        }
        board.Update();
    }
}

TEST(TurboGame, ABotGameReplaysFromItsMoveLogToTheSameLine) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        RecordingTurboServices services;
        CBoardLmx3 board(services, seed);
        const std::vector<LoggedMove> log = PlayBot(board, services);
        ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u) << "seed " << seed;
        const ZrTest::EndGameCall& played = services.mOnline.mEndCalls[0];
        // Makes sure the bot really played: two games without moves would agree as well and prove
        // nothing.
        EXPECT_GT(log.size(), 20u);
        EXPECT_GT(played.score, 10000);
        EXPECT_GT(board.mStats[11], 20);

        RecordingTurboServices again;
        // The seed must be the same, or the refills would differ and the logged ids would name
        // other gems.
        CBoardLmx3 replayed(again, seed);
        Replay(replayed, again, log);
        ASSERT_EQ(again.mOnline.mEndCalls.size(), 1u);
        EXPECT_EQ(again.mOnline.mEndCalls[0].stats, played.stats) << "seed " << seed;
        EXPECT_EQ(again.mOnline.mEndCalls[0].score, played.score);
        EXPECT_EQ(again.mOnline.mEndCalls[0].coins, played.coins);
        // Compares the final grids too, as two different boards could still give equal totals.
        EXPECT_EQ(ZrTest::RenderTurboGrid(replayed), ZrTest::RenderTurboGrid(board));
    }
}

} // namespace
