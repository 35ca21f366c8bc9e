// Bot games (the first legal move found, or a tap on a button gem when one
// is due, whenever the board is idle) played on the board and, move for move,
// on the plain model of the rules, with and without boosts: after every
// update both agree on the grid and where each gem on it is, the score, the
// coins, the multiplier, the clock, the statistics counters, the Doz'a Ziz
// finale's progress and the Vevarez Iriri's explosion and prestige, and at
// the end the board reports the score, the coins and the statistics line the
// model arrives at, over the grid the model holds.

#include "tests/source/turbo/TurboTestSupport.h"
#include "tests/source/turbo/reference/TurboModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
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

// Collects what differs between the board and the model. Whole numbers
// must agree exactly; positions, which the two work out in their own order
// of operations, to a millionth of a pixel.
class DifferenceList {
public:
    DifferenceList() { mOut << std::setprecision(12); }
    void operator()(const std::string& what, double boardValue, double modelValue) {
        if (std::abs(boardValue - modelValue) >= 1e-6)
            mOut << what << ": board " << boardValue << ", model " << modelValue << "\n";
    }
    std::ostringstream& Out() { return mOut; }
    std::string Text() const { return mOut.str(); }

private:
    std::ostringstream mOut;
};

// The Vevarez Iriri's explosion and prestige: empty when they agree.
std::string VevarezDifferences(const CBoardLmx3& board, const TurboModel& model) {
    DifferenceList check;
    check("vevarez in play", board.mVevarezIririInPlay, model.mVevarezInPlay);
    check("vevarez count", board.mVevarezCount, model.mVevarezCount);
    check("vevarez drop delay", board.mVevarezDropDelay, model.mVevarezDropDelay);
    check("explosion", board.mVevarezExplosionActive, model.mExplosionActive);
    check("explosion phase", board.mVevarezPhase, model.mVevarezPhase);
    check("explosion step", board.mVevarezStep, model.mVevarezStep);
    check("explosion centre x", board.mVevarezX, model.mVevarezX);
    check("explosion centre y", board.mVevarezY, model.mVevarezY);
    check("explosion colour", board.mVevarezColor, model.mVevarezColor);
    check("birds", static_cast<double>(board.mKamikazePos.size()), static_cast<double>(model.mBirds.size()));
    for (std::size_t i = 0; i < std::min(board.mKamikazePos.size(), model.mBirds.size()); ++i) {
        check("bird x", board.mKamikazePos[i].mX, model.mBirds[i][0]);
        check("bird y", board.mKamikazePos[i].mY, model.mBirds[i][1]);
    }
    check("prestige state", board.mPrestigeState, model.mPrestigeState);
    check("prestige timer", board.mPrestigeTimer, model.mPrestigeTimer);
    check("burn", board.mVevarezBurn, model.mVevarezBurn);
    check("winky", board.mWinkyRise, model.mWinkyRise);
    check("wink", board.mWinkScale, model.mWinkScale);
    check("top prize", board.mTopPrizeWon, model.mTopPrizeWon);
    check("feather coins", board.mFeatherCoins, model.mFeatherCoins);
    check("feathers", static_cast<double>(board.mFeathers.size()), static_cast<double>(model.mFeathers.size()));
    for (std::size_t i = 0; i < std::min(board.mFeathers.size(), model.mFeathers.size()); ++i) {
        const CBoardLmx3::Feather& b = board.mFeathers[i];
        const ZrModel::Feather& m = model.mFeathers[i];
        const std::string name = "feather " + std::to_string(i) + " ";
        check(name + "amount", b.mAmount, m.amount);
        check(name + "winner", b.mCaught, m.winner);
        check(name + "x", b.mX, m.x);
        check(name + "y", b.mY, m.y);
        check(name + "x speed", b.mVelX, m.velX);
        check(name + "y speed", b.mVelY, m.velY);
        check(name + "turn", b.mRotation, m.rotation);
        check(name + "alpha", b.mAlpha, m.alpha);
    }
    check("flames", static_cast<double>(board.mFires.size()), static_cast<double>(model.mFireHeights.size()));
    if (board.mFires.size() == model.mFireHeights.size()) {
        auto height = model.mFireHeights.begin();
        for (const CBoardLmx3::Fire& fire : board.mFires)
            check("flame height", fire.mY, *height++);
    }
    return check.Text();
}

// Empty when the board and the model agree, else what differs.
std::string Differences(const CBoardLmx3& board, const TurboModel& model) {
    DifferenceList check;
    std::ostringstream& out = check.Out();
    check("update", board.mUpdateCnt, model.mUpdateCnt);
    check("game ticks", board.mGameTicks, model.mGameTicks);
    check("idle ticks", board.mIdleTicks, model.mIdleTicks);
    check("score", board.mPoints, model.mPoints);
    check("coins", board.mCoinsEarned, model.mCoinsEarned);
    check("multiplier", board.mPointMultiplier, model.mPointMultiplier);
    check("speed chain", board.mSpeedChain, model.mSpeedChain);
    check("finale running", board.mDozaZizActive, model.mFinaleRunning);
    check("finale state", board.mDozaZizState, model.mFinaleState);
    check("finale tick", board.mDozaZizTick, model.FinaleTick());
    check("lasers", static_cast<double>(board.mDozLasers.size()), static_cast<double>(model.mLasers.size()));
    out << VevarezDifferences(board, model);
    for (int i = 2; i < 20; ++i)
        if (i != 15)  // cascade steps are kept per move only
            check("counter " + std::to_string(i), board.mStats[i], model.mStats[i]);
    const std::vector<std::string> boardGrid = ZrTest::RenderTurboGrid(board);
    if (boardGrid != model.Grid()) {
        out << "grid: board\n" << Join(boardGrid) << "model\n" << Join(model.Grid());
        return out.str();
    }
    // Where each gem is: falling, swapping, gliding in a scramble or flying
    // into its set's special gem. Blasts and bolts take what lies under them.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const Nuzo::CPieceLmx3* gem = board.mBoard[row][col];
            const ZrModel::Gem* modelGem = model.GemAt(row, col);
            if (gem == nullptr || modelGem == nullptr)
                continue;
            // A swap's slide is worked out in single precision on the board.
            if (std::abs(gem->mX - modelGem->x) >= 1e-3 || std::abs(gem->mY - modelGem->y) >= 1e-3)
                out << "gem at (" << col << ", " << row << "): board (" << gem->mX << ", " << gem->mY << "), model ("
                    << modelGem->x << ", " << modelGem->y << ")\n";
        }
    return out.str();
}

// The bot's n-th turn: a tap on a button gem when one is due and still on
// the board, else the first legal swap that makes a run. False when it has
// nothing to do.
bool PlayTurn(CBoardLmx3& board, TurboModel& model, int turn) {
    unsigned button = 0;
    if (turn == 10 || turn == 30)
        button = ZrModel::SCRAMBLE;
    else if (turn == 20)
        button = ZrModel::DETONATE;
    int at[2];
    if (button != 0 && model.FindButton(button, at)) {
        board.QueueMove(board.mBoard[at[1]][at[0]], at[1], at[0]);
        model.QueueMove(at[0], at[1], at[0], at[1]);
        return true;
    }
    int out[4], modelOut[4];
    for (int n = 0; board.FindMove(out, n, true, true, false); ++n) {
        EXPECT_TRUE(model.FindMove(modelOut, n));
        EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>(modelOut, modelOut + 4));
        if (!model.IsSwapLegal(out[0], out[1], out[2], out[3]))
            continue;
        board.QueueMove(board.mBoard[out[1]][out[0]], out[3], out[2]);
        model.QueueMove(out[0], out[1], out[2], out[3]);
        return true;
    }
    return false;
}

// The Vevarez payout table the service sends for a game, and its winner.
struct PayoutTable {
    std::vector<std::pair<std::string, int>> payouts;
    std::string winner;
};

// Plays one seed on both with the boosts granted; returns the number of
// turns the bot took. With `turnDuringStorms` the device turns every fifth
// frame while a storm runs.
int PlayInLockstep(uint32_t seed, unsigned boosts = 0, bool turnDuringStorms = false, const PayoutTable& table = {}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", boosts " + std::to_string(boosts));
    ZrTest::RecordingTurboServices services;
    services.mOnline.mGrantedMask = static_cast<int>(boosts);
    services.mOnline.mPayouts = table.payouts;
    services.mOnline.mWinner = table.winner;
    // The application's update steps, one a frame, which the flight of
    // matched gems into their special gem follows.
    ZrTest::UpdateStepClock steps;
    CBoardLmx3 board(services, seed);
    TurboModel model(seed, boosts);
    model.mPayouts = table.payouts;
    model.mWinner = table.winner;

    EXPECT_EQ(Differences(board, model), "") << "the deal";
    int moves = 0, turns = 0;
    for (int frame = 0; frame < 20000 && !model.mEnded; ++frame) {
        if (turnDuringStorms && !board.mLightningStorms.empty() && frame % 5 == 0) {
            services.mLandscape = !services.mLandscape;
            ++turns;
        }
        const bool idle = board.IsGameIdle();
        if (idle != model.IsGameIdle() || board.mSwapData.empty() == model.HasSwaps()) {
            ADD_FAILURE() << "idle or swapping differs at update " << board.mUpdateCnt;
            return moves;
        }
        if (board.mShowState == Board::SHOW_SHOWN && board.mIntroTicks1 <= 0 && !board.mTimeUp && idle &&
            board.mSwapData.empty() && PlayTurn(board, model, moves))
            ++moves;
        const int updatesBefore = board.mUpdateCnt;
        steps.Step();
        board.Update();
        // Where the finale's bomber flies is left to chance; the model is
        // told whether it has landed.
        model.mFinaleBomberFlying = board.mBomberTargetX != -1000 || board.mBomberTargetY != -1000;
        // So is where the ordinary prize feathers start and swing; where
        // the grid sits on the screen is the layout's business.
        model.mFeatherDraws = board.mFeatherDraws;
        model.mGridTop = board.mGridRect.mY;
        model.mLandscape = services.mLandscape;
        model.Frame(board.mShowState == Board::SHOW_SHOWN, board.mUpdateCnt - updatesBefore);
        const std::string differences = Differences(board, model);
        if (!differences.empty()) {
            ADD_FAILURE() << "after " << moves << " moves:\n" << differences;
            return moves;
        }
    }
    EXPECT_TRUE(model.mEnded) << "the model's game did not end";
    // The shake and the fall that follow change nothing that is reported.
    for (int frame = 0; frame < 2000 && services.mOnline.mEndCalls.empty(); ++frame) {
        steps.Step();
        board.Update();
    }
    if (services.mOnline.mEndCalls.size() != 1u) {
        ADD_FAILURE() << "the board did not report";
        return moves;
    }
    const ZrTest::EndGameCall& call = services.mOnline.mEndCalls[0];
    EXPECT_EQ(call.score, model.mPoints);
    EXPECT_EQ(call.coins, model.mCoinsEarned);
    EXPECT_EQ(call.stats, model.StatLine(services.mOnline.mBalance));
    EXPECT_EQ(Join(ZrTest::RenderTurboGrid(board)), Join(model.Grid()));
    EXPECT_EQ(VevarezDifferences(board, model), "") << "at the report";
    if (turnDuringStorms) {
        EXPECT_GT(turns, 10) << "the device hardly turned during storms";
    }
    if (boosts & ZrModel::RARE_VEVAREZ) {
        EXPECT_EQ(model.mVevarezCount, 7) << "the seventh Vevarez Iriri came after time up";
        EXPECT_TRUE(board.mPrestigeShown);
        EXPECT_EQ(model.mPrestigeState, 7) << "the prestige ran to its end";
    }
    if (boosts & ZrModel::BOOST_SCRAMBLE) {
        EXPECT_EQ(board.mScrambleCharges, 0) << "both scrambles were used";
    }
    return moves;
}

// Ten games with flames, stars, hypercubes, speed blasts, multipliers and
// coins among them, each from the deal to the report.
TEST(TurboReference, BotGamesEndAsTheModelOfTheRulesSays) {
    for (uint32_t seed = 1; seed <= 10; ++seed)
        EXPECT_GT(PlayInLockstep(seed), 40) << "seed " << seed;
}

// Each boost mask on two seeds: the button gems in the corners and their
// taps (a scramble at the 10th and 30th turn, a detonation at the 20th), the
// mystery gem, the free multiplier, the five extra seconds, the Darozidir's
// three stars, the Doz'a Ziz finale, the Vevarez Iriri among the button
// gems, and all of them at once; the line names the boosts. One test per
// mask, so that each runs (and is timed) on its own.
struct BoostedGames {
    const char* name;
    unsigned boosts;
};

class TurboReferenceBoosted : public ::testing::TestWithParam<BoostedGames> {};

TEST_P(TurboReferenceBoosted, BotGamesEndAsTheModelSays) {
    for (uint32_t seed : {11u, 12u})
        EXPECT_GT(PlayInLockstep(seed, GetParam().boosts), 40);
}

namespace bits = ZrModel;
const BoostedGames kBoostedGames[] = {
    {"FiveSeconds", bits::BOOST_5SEC},
    {"Detonate", bits::BOOST_DETONATE},
    {"Scramble", bits::BOOST_SCRAMBLE},
    {"Mystery", bits::BOOST_MYSTERY},
    {"FreeMultiplier", bits::BOOST_FREEMULT},
    {"Darozidir", bits::RARE_DAROZIDIR},
    {"AllFiveBoosts", bits::BOOST_MYSTERY | bits::BOOST_DETONATE | bits::BOOST_SCRAMBLE | bits::BOOST_5SEC |
                          bits::BOOST_FREEMULT},
    {"ButtonsMultiplierAndDarozidir",
     bits::BOOST_DETONATE | bits::BOOST_SCRAMBLE | bits::BOOST_FREEMULT | bits::RARE_DAROZIDIR},
    {"DozaZiz", bits::RARE_DOZAZIZ},
    {"BoostsAndDozaZiz", bits::BOOST_MYSTERY | bits::BOOST_DETONATE | bits::BOOST_FREEMULT | bits::RARE_DOZAZIZ},
    {"BoostsAndVevarezIriri", bits::BOOST_MYSTERY | bits::BOOST_DETONATE | bits::BOOST_SCRAMBLE |
                                  bits::BOOST_FREEMULT | bits::RARE_VEVAREZ},
};

INSTANTIATE_TEST_SUITE_P(EachMask, TurboReferenceBoosted, ::testing::ValuesIn(kBoostedGames),
                         [](const ::testing::TestParamInfo<BoostedGames>& info) { return info.param.name; });

// Turns of the device while storms run: the gems land on their cells and
// the bolts on screen go, so a hypercube's chain hops again at once, as the
// model, told of each turn, has it.
TEST(TurboReference, TurnsDuringStormsLeaveTheGameAsTheModelSays) {
    using namespace ZrModel;
    for (uint32_t seed : {11u, 12u})
        EXPECT_GT(PlayInLockstep(seed, BOOST_DETONATE | BOOST_SCRAMBLE | BOOST_FREEMULT | RARE_DAROZIDIR, true), 40);
}

// The Vevarez Iriri on two seeds, with a payout table whose winner is a
// feather, one whose winner (the top prize) is the last of six, one whose
// winner matches no feather, and none at all: the drops, the diagonal
// sweeps, the seventh Vevarez after time up, the burn-up bonus and the
// feathers agree with the model update by update, and the game ends with
// the report the model arrives at.
TEST(TurboReference, BotGamesWithTheVevarezIririEndAsTheModelSays) {
    const std::vector<std::pair<std::string, int>> server = {{"1", 500}, {"2", 0}, {"3", 2000},
                                                             {"4", 3000}, {"5", 4000}, {"6", 90000}};
    const PayoutTable tables[] = {{server, "3"}, {server, "6"}, {server, "42"}, {{}, ""}};
    for (const PayoutTable& table : tables)
        for (uint32_t seed : {11u, 12u}) {
            SCOPED_TRACE("winner \"" + table.winner + "\"");
            EXPECT_GT(PlayInLockstep(seed, ZrModel::RARE_VEVAREZ, false, table), 40);
        }
}

} // namespace
