// Bot games (the first move found, whenever the board is idle) played on the
// board and, move for move, on the plain model of the rules: after every
// update both agree on the grid, the score, the coins, the multiplier, the
// clock and the statistics counters, for as long as the game stays within
// what the model covers.

#include "tests/source/turbo/TurboTestSupport.h"
#include "tests/source/turbo/reference/TurboModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

using Nuzo::Board;
using Nuzo::CBoardLmx3;
using ZrModel::TurboModel;

std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// Empty when the board and the model agree, else what differs.
std::string Differences(const CBoardLmx3& board, const TurboModel& model) {
    std::ostringstream out;
    auto check = [&out](const char* what, long long boardValue, long long modelValue) {
        if (boardValue != modelValue)
            out << what << ": board " << boardValue << ", model " << modelValue << "\n";
    };
    check("update", board.mUpdateCnt, model.mUpdateCnt);
    check("game ticks", board.mGameTicks, model.mGameTicks);
    check("idle ticks", board.mIdleTicks, model.mIdleTicks);
    check("score", board.mPoints, model.mPoints);
    check("coins", board.mCoinsEarned, model.mCoinsEarned);
    check("multiplier", board.mPointMultiplier, model.mPointMultiplier);
    check("speed chain", board.mSpeedChain, model.mSpeedChain);
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17})
        check(("counter " + std::to_string(i)).c_str(), board.mStats[i], model.mStats[i]);
    const std::vector<std::string> boardGrid = ZrTest::RenderTurboGrid(board);
    if (boardGrid != model.Grid())
        out << "grid: board\n" << Join(boardGrid) << "model\n" << Join(model.Grid());
    return out.str();
}

struct Coverage {
    int moves = 0;
    int updates = 0;
    std::string stoppedBy;
    bool wholeGame = false;
};

Coverage PlayInLockstep(uint32_t seed) {
    ZrTest::RecordingTurboServices services;
    CBoardLmx3 board(services, seed);
    TurboModel model(seed);
    Coverage coverage;
    EXPECT_EQ(Differences(board, model), "") << "the deal, seed " << seed;
    for (int frame = 0; frame < 20000 && model.mOutOfScope.empty() && services.mOnline.mEndCalls.empty(); ++frame) {
        const bool boardIdle = board.IsGameIdle();
        if (boardIdle != model.IsGameIdle() || board.mSwapData.empty() != !model.HasSwaps()) {
            ADD_FAILURE() << "seed " << seed << " update " << board.mUpdateCnt << ": idle board " << boardIdle;
            break;
        }
        if (board.mShowState == Board::SHOW_SHOWN && board.mIntroTicks1 <= 0 && !board.mTimeUp && boardIdle &&
            board.mSwapData.empty()) {
            int out[4], modelOut[4];
            if (board.FindMove(out, 0, true, true, false)) {
                EXPECT_TRUE(model.FindMove(modelOut));
                EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>(modelOut, modelOut + 4))
                    << "seed " << seed << " update " << board.mUpdateCnt;
                board.QueueMove(board.mBoard[out[1]][out[0]], out[3], out[2]);
                model.QueueMove(out[0], out[1], out[2], out[3]);
                ++coverage.moves;
            }
        }
        const int updatesBefore = board.mUpdateCnt;
        board.Update();
        model.Frame(board.mShowState == Board::SHOW_SHOWN, board.mUpdateCnt - updatesBefore);
        if (!model.mOutOfScope.empty() || model.mEnded)
            break;
        const std::string differences = Differences(board, model);
        if (!differences.empty()) {
            ADD_FAILURE() << "seed " << seed << " after " << coverage.moves << " moves:\n" << differences;
            break;
        }
        ++coverage.updates;
    }
    coverage.stoppedBy = model.mOutOfScope;
    if (model.mEnded) {
        // The shake and the fall change nothing that is reported.
        for (int frame = 0; frame < 2000 && services.mOnline.mEndCalls.empty(); ++frame)
            board.Update();
        coverage.wholeGame = true;
        if (services.mOnline.mEndCalls.size() != 1u) {
            ADD_FAILURE() << "seed " << seed << ": the board did not report";
            return coverage;
        }
        const ZrTest::EndGameCall& call = services.mOnline.mEndCalls[0];
        EXPECT_EQ(call.score, model.mPoints) << "seed " << seed;
        EXPECT_EQ(call.coins, model.mCoinsEarned) << "seed " << seed;
        EXPECT_EQ(call.stats, model.StatLine(services.mOnline.mBalance)) << "seed " << seed;
        EXPECT_EQ(Join(ZrTest::RenderTurboGrid(board)), Join(model.Grid())) << "seed " << seed;
    }
    if (getenv("ZR_MODEL_TRACE"))
        std::cout << Join(model.Grid()) << " mult " << model.mPointMultiplier << " score " << model.mPoints << "\n";
    return coverage;
}

// Seeds whose games hold no lightning: checked from the deal to the report.
TEST(TurboReference, WholeBotGamesEndAsTheModelSays) {
    for (uint32_t seed : {1u, 5u, 6u}) {
        const Coverage coverage = PlayInLockstep(seed);
        EXPECT_TRUE(coverage.wholeGame) << "seed " << seed << " stopped by " << coverage.stoppedBy;
        EXPECT_GT(coverage.moves, 40) << "seed " << seed;
    }
}

// Seeds whose games reach a star gem's lightning, which the model leaves out:
// checked up to there.
TEST(TurboReference, BotGamesFollowTheModelUpToLightning) {
    for (uint32_t seed : {2u, 3u, 4u}) {
        const Coverage coverage = PlayInLockstep(seed);
        EXPECT_GE(coverage.moves, 25) << "seed " << seed << " stopped by " << coverage.stoppedBy;
    }
}

} // namespace
