// The Vevarez Iriri: its explosion sweeps the two diagonals through the gem,
// one cell further every 12 updates, skipping button gems and other
// Vevarez gems, while the clock waits; the time-up Vevarez sweeps from the
// grid's middle. The prestige that follows the seventh Vevarez plays its
// states for their durations, takes its feathers from the service's payout
// table or the local one, and always ends, with one report for the game.

#include "Resources/Resources.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Nuzo;

// No run anywhere: colour (row + column) mod 7.
const ZrTest::TurboRows kNoRuns = {"01234560", "12345601", "23456012", "34560123",
                                   "45601234", "56012345", "60123456", "01234560"};

// A null cell counts as hit because a gem may already be gone when the board is next looked at. A
// running timer counts too, so the time noted is that of the trigger and not of the removal.
bool IsHit(const CPieceLmx3* gem) { return gem == nullptr || gem->mDetonateTimer > 0 || gem->mDestroyed; }

// Updates until the explosion ends; for every cell the update (counted from
// the trigger) in which its gem was first set off, or -1.
std::map<std::pair<int, int>, int> SweepTimes(ZrTest::TurboUnderTest& t) {
    // A cell that is never set off gets no entry at all; the tests turn a missing entry into -1
    // where they compare.
    std::map<std::pair<int, int>, int> hit;
    // Counting starts at 1, so a gem already set off by the trigger is noted under update 1. The
    // limit of 400 ends the loop if the explosion never does, and the cells are still read after
    // the update that ends it.
    for (int update = 1; update < 400 && t.board.mVevarezExplosionActive; ++update) {
        t.Updates(1);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (!hit.count({r, c}) && IsHit(t.board.At(r, c)))
                    hit[{r, c}] = update;
    }
    return hit;
}

// The colour is saved before it is overwritten with -1; in the other order it would be lost. Old
// flags go first, so the gem is a Vevarez and nothing else.
void MakeVevarez(CPieceLmx3* gem) {
    gem->ClearFlags();
    gem->SetFlag(CPieceLmx3::FLAG_VEVAREZ, true);
    gem->mSavedColor = gem->mColor;
    gem->mColor = -1;
}

TEST(TurboVevarez, TheSweepTakesTheDiagonalsOneCellEveryTwelveUpdates) {
    ZrTest::TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kNoRuns);
    CPieceLmx3* vevarez = t.board.At(3, 3);
    MakeVevarez(vevarez);
    // Cell (6, 6) lies on the falling diagonal through (3, 3), and the second Vevarez at (1, 5) on
    // the rising one, since 1 + 5 = 3 + 3. Both are in the sweep's path and must be passed over.
    CPieceLmx3* button = t.board.At(6, 6);
    button->ClearFlags();
    button->SetFlag(CPieceLmx3::FLAG_DETONATE, true);
    button->mColor = -1;
    MakeVevarez(t.board.At(1, 5));
    const int ticks = t.board.mGameTicks;

    t.board.TriggerIriri(vevarez, false, 2);
    // The centre of cell 3 is 3 x 40 + 20 = 140 pixels, both across and down.
    EXPECT_EQ(t.board.mVevarezX, 140);
    EXPECT_EQ(t.board.mVevarezY, 140);
    EXPECT_GE(t.board.mVevarezDropDelay, 400);
    EXPECT_LT(t.board.mVevarezDropDelay, 800);
    const auto hit = SweepTimes(t);
    EXPECT_FALSE(t.board.mVevarezExplosionActive);
    EXPECT_EQ(t.board.mGameTicks, ticks) << "the clock waits for the sweep";

    // The Vevarez itself goes on the first update; the birds fly 63
    // updates, then step k of the sweep sets off the k-th cell out.
    EXPECT_EQ(hit.at({3, 3}), 1);
    struct Case {
        int row, col;
        int expected; // update set off, -1 never
    };
    // Cell (0, 0) is three cells out, so it is due at 64 + 36 = 100, and (7, 7) is four out, due
    // at 112. As (7, 7) and (0, 6) lie behind the two skipped gems, these rows also prove that a
    // skipped gem does not stop the sweep. The last three cells are off both diagonals.
    const Case cases[] = {
        {2, 2, 64 + 12},      {4, 4, 64 + 12},         {2, 4, 64 + 12},         {4, 2, 64 + 12},
        {0, 0, 64 + 3 * 12},  {7, 7, 64 + 4 * 12},     {0, 6, 64 + 3 * 12},     {6, 0, 64 + 3 * 12},
        {6, 6, -1} /* a Detonate button */, {1, 5, -1} /* another Vevarez */,
        {3, 4, -1},           {0, 3, -1},              {5, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.col);
        const auto found = hit.find({c.row, c.col});
        EXPECT_EQ(found == hit.end() ? -1 : found->second, c.expected);
    }
    // One diagonal has 7 other cells and the other has 6. Without the button and the second
    // Vevarez, 11 of these 13 remain.
    EXPECT_EQ(hit.size(), 1u + 11u) << "the Vevarez and the other cells of its diagonals but two";
}

TEST(TurboVevarez, TheTimeUpVevarezSweepsFromTheGridsMiddle) {
    ZrTest::TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kNoRuns);
    t.board.mTimeUp = true;
    t.board.mVevarezIririInPlay = true;
    // An 8 x 8 grid has no middle cell, so the gem at (4, 4) takes the part. Its colour is kept to
    // show that it comes through the trigger unchanged.
    CPieceLmx3* middle = t.board.At(4, 4);
    const int color = middle->mColor;
    t.board.TriggerCentreVevarez();
    EXPECT_EQ(t.board.mVevarezX, 160);
    EXPECT_EQ(t.board.mVevarezY, 160);
    // Before time is up a trigger leaves a delay of at least 400 here, as the sweep test above
    // checks; at time up there is none.
    EXPECT_EQ(t.board.mVevarezDropDelay, 0);
    EXPECT_EQ(t.board.mVevarezCount, 1);
    EXPECT_TRUE(middle->IsPlain()) << "the middle gem only played the Vevarez";
    EXPECT_EQ(middle->mColor, color);
    EXPECT_EQ(middle->mDetonateTimer, 0);

    const auto hit = SweepTimes(t);
    // The hit points lie 10 pixels off the cell corners: step 0 takes the
    // four cells around the middle, step k the cells k - 1 out beyond them.
    for (auto cell : {std::pair{3, 3}, std::pair{3, 4}, std::pair{4, 3}, std::pair{4, 4}})
        EXPECT_EQ(hit.count(cell) ? hit.at(cell) : -1, 64) << cell.first << "," << cell.second;
    // Cell (5, 5) is one beyond the middle four and so falls to step 2, at 64 + 24 = 88. Cell (0,
    // 7) is three beyond and falls to step 4, at 112. Step 1 reaches no new cell, unlike the sweep
    // from a gem's own centre.
    EXPECT_EQ(hit.count({2, 2}) ? hit.at({2, 2}) : -1, 64 + 2 * 12);
    EXPECT_EQ(hit.count({5, 5}) ? hit.at({5, 5}) : -1, 64 + 2 * 12);
    EXPECT_EQ(hit.count({0, 7}) ? hit.at({0, 7}) : -1, 64 + 4 * 12);
    EXPECT_EQ(hit.count({0, 1}), 0u) << "off the diagonals";
}

TEST(TurboVevarez, ADropIntoARunIsUndoneBeforeTimeUpAndKeptAfter) {
    for (bool timeUp : {false, true}) {
        SCOPED_TRACE(timeUp);
        ZrTest::TurboUnderTest t;
        ZrTest::SetTurboGrid(t.board, {"11.34560", "12345601", "23456012", "34560123", "45601234", "56012345",
                                       "60123456", "01234560"});
        // As a plain gem of colour 2 it makes no run with the two 1s or with the gems below it.
        // Only its change into a Vevarez, which matches the 1s, can complete one.
        CPieceLmx3* gem = new CPieceLmx3(&t.board);
        gem->mRow = 0;
        gem->mCol = 2;
        gem->mColor = 2;
        t.board.mBoard[0][2] = gem;
        t.board.mVevarezIririInPlay = true;
        t.board.mTimeUp = timeUp;
        // At time up the count starts at 6, so that the kept drop is the seventh; before that, 5
        // must stay 5.
        t.board.mVevarezCount = timeUp ? 6 : 5;
        // With a single candidate, the drop cannot escape the run by choosing another gem.
        std::vector<CPieceLmx3*> fresh{gem};
        // The Vevarez beside the two 1s would complete a run.
        EXPECT_EQ(t.board.DropVevarezPiece(fresh), timeUp);
        EXPECT_EQ(gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ), timeUp);
        EXPECT_EQ(t.board.mVevarezCount, timeUp ? 7 : 5);
        if (!timeUp) {
            EXPECT_EQ(gem->mColor, 2) << "its colour is back";
            // A refused drop leaves a short delay, far below the 400 or more that follows an
            // explosion.
            EXPECT_LT(t.board.mVevarezDropDelay, 50);
        }
    }
}

// Who sets the Vevarez off decides the birds' colour: a run its own colour,
// a star's lightning the star's colour, blasts and Detonate none.
TEST(TurboVevarez, EachTriggerPassesItsColour) {
    enum Cause { RUN, STAR_STORM, SPECIAL_BLAST, DETONATE_TAP };
    struct Case {
        const char* name;
        Cause cause;
        int expectedColor;
    };
    // The Vevarez is made from a gem of colour 0, and no case expects 0. A trigger that passed on
    // the gem's saved colour would therefore fail in each of them.
    const Case cases[] = {{"run of 1s", RUN, 1}, {"lightning of a blue star", STAR_STORM, 2},
                          {"blast", SPECIAL_BLAST, -1}, {"tap on the Detonate gem", DETONATE_TAP, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TurboUnderTest t;
        ZrTest::SetTurboGrid(t.board, {"11034560", "23456012", "34560123", "45601234", "56012345", "60123456",
                                       "01234560", "12345601"});
        CPieceLmx3* vevarez = t.board.At(0, 2);
        MakeVevarez(vevarez);
        switch (c.cause) {
        case RUN:
            // Row 0 reads 1, 1, Vevarez, so the search finds a run of three and sets the Vevarez
            // off with the colour 1 of its neighbours.
            t.board.FindSets(false, nullptr, nullptr);
            break;
        case STAR_STORM: {
            // A blue star in the Vevarez's column: its lightning walks up.
            CPieceLmx3* star = t.board.At(6, 2);
            ASSERT_EQ(star->mColor, 2);
            t.board.Laserify(star);
            star->mSpecialDelay = 0;
            ASSERT_TRUE(t.board.TriggerSpecial(star, nullptr));
            // The lightning is stepped alone. A search for runs would find the two 1s beside the
            // Vevarez and set it off with colour 1 instead of 2. The loop stops in the step that
            // starts the explosion, so the timer checked below has not been counted down yet.
            for (int i = 0; i < 2000 && !t.board.mVevarezExplosionActive; ++i)
                t.board.UpdateLightning();
            break;
        }
        case SPECIAL_BLAST:
            EXPECT_TRUE(t.board.TriggerSpecial(vevarez, nullptr));
            break;
        case DETONATE_TAP: {
            // The explosion starts at the tap, not when the countdown that
            // the tap gives every special reaches the Vevarez.
            CPieceLmx3* button = t.board.At(7, 0);
            button->ClearFlags();
            button->SetFlag(CPieceLmx3::FLAG_DETONATE, true);
            button->mColor = -1;
            t.board.Detonate(button);
            break;
        }
        }
        EXPECT_TRUE(t.board.mVevarezExplosionActive);
        EXPECT_EQ(t.board.mVevarezColor, c.expectedColor);
        EXPECT_TRUE(vevarez->mNoPoints) << "it leaves without scoring as a special";
        // A timer of 1 runs out on the next update, which is why the sweep test finds the Vevarez
        // gone in update 1.
        EXPECT_EQ(vevarez->mDetonateTimer, 1);
    }
}

// The prestige alone, from its start, on a board at time up.
struct PrestigeRun {
    std::vector<std::pair<int, int>> states; // state, updates spent in it
    std::vector<CBoardLmx3::Feather> feathers;
    bool topPrize = false;
    int coinFlights = 0;
    int bonus = 0;
};

// Plays the prestige by calling its own update, without the rest of the game around it. The seed
// fixes the local draw of the winner, and the multiplier of 2 shows up in the bonus that is
// returned.
PrestigeRun RunPrestige(const std::vector<std::pair<std::string, int>>& payouts, const std::string& winner,
                        uint32_t seed = 3) {
    ZrTest::TurboUnderTest t(seed);
    t.services.mOnline.mPayouts = payouts;
    t.services.mOnline.mWinner = winner;
    t.board.mTimeUp = true;
    t.board.mVevarezIririInPlay = true;
    t.board.mPointMultiplier = 2;
    const int points = t.board.mPoints;
    t.board.StartPrestige();
    PrestigeRun run;
    for (int i = 0; i < 5000 && t.board.mPrestigeState != CBoardLmx3::PRESTIGE_IDLE; ++i) {
        // Both values are read before the update, so an update that changes the state still counts
        // for the state it began in.
        const int state = t.board.mPrestigeState;
        const std::size_t flights = t.board.mCoinFlies.size();
        t.board.UpdateVevarezPristige();
        // Flights can also end, so only growth is added up. Launches hidden by landings in the
        // same update are missed, which is enough for a test that asks whether there were any.
        if (t.board.mCoinFlies.size() > flights)
            run.coinFlights += static_cast<int>(t.board.mCoinFlies.size() - flights);
        if (run.states.empty() || run.states.back().first != state)
            run.states.push_back({state, 0});
        ++run.states.back().second;
        // The prestige runs here without the full game update, so its end timer is counted down by
        // hand.
        if (t.board.mEndTimer > 0)
            --t.board.mEndTimer;
    }
    run.feathers = t.board.mFeathers;
    run.topPrize = t.board.mTopPrizeWon;
    run.bonus = t.board.mPoints - points;
    EXPECT_EQ(t.board.mPrestigeState, CBoardLmx3::PRESTIGE_IDLE) << "the prestige ends";
    EXPECT_FALSE(t.board.mVevarezIririInPlay) << "and lets the game end";
    return run;
}

std::vector<int> Amounts(const std::vector<CBoardLmx3::Feather>& feathers) {
    std::vector<int> amounts;
    for (const auto& f : feathers)
        amounts.push_back(f.mAmount);
    return amounts;
}

// The flag marks the feather chosen to win, not one already in the beak: the catch limit test
// below finds the winner by it while the catching state is still running.
int Winners(const std::vector<CBoardLmx3::Feather>& feathers) {
    int n = 0;
    for (const auto& f : feathers)
        n += f.mCaught;
    return n;
}

// Entry "2" pays nothing and so yields no feather, which leaves five from six entries. Entry "6"
// pays the most and is the top prize.
const std::vector<std::pair<std::string, int>> kServerTable = {{"1", 500}, {"2", 0}, {"3", 2000},
                                                               {"4", 3000}, {"5", 4000}, {"6", 90000}};
const std::vector<int> kLocalAmounts = {1000, 5000, 15000, 25000, 40000, 100000};

TEST(TurboVevarez, ThePrestigeStatesLastTheirTimeAndTheBurnUpBonusCounts) {
    // The top prize is needed here, because state 6 is played for no other winner.
    const PrestigeRun run = RunPrestige(kServerTable, "6");
    // The checks below index states 0 to 6, so a shorter run has to stop the test at this point.
    ASSERT_GE(run.states.size(), 7u);
    const std::pair<int, int> expected[] = {{0, 201}, {1, 200}};
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(run.states[i], expected[i]) << i;
    EXPECT_EQ(run.states[2].first, 2);
    EXPECT_EQ(run.states[3].first, 3);
    EXPECT_NEAR(run.states[3].second, 200, 1) << "Winky rises";
    EXPECT_EQ(run.states[4].first, 4);
    EXPECT_LT(run.states[4].second, CBoardLmx3::kCatchTimeLimit) << "caught, not timed out";
    EXPECT_EQ(run.states[5].first, 5);
    EXPECT_NEAR(run.states[5].second, 30 + 24 + 24, 2) << "delay, wink up, wink down";
    EXPECT_EQ(run.states[6], std::make_pair(6, 300));
    // The burn-up bonus of 5000 is doubled by the multiplier that RunPrestige sets, giving 10000.
    EXPECT_EQ(run.bonus, 5000 * 2);
}

TEST(TurboVevarez, TheFeathersComeFromTheServerTableOrTheLocalOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> payouts;
        std::string winner;
        std::vector<int> amounts;
        bool fromServer;
        bool topPrize;
    };
    const Case cases[] = {
        {"top prize", kServerTable, "6", {500, 2000, 3000, 4000, 90000}, true, true},
        {"lesser prize", kServerTable, "3", {500, 2000, 3000, 4000, 90000}, true, false},
        {"winner with no feather", kServerTable, "99", kLocalAmounts, false, false},
        {"winner whose payout is nothing", kServerTable, "2", kLocalAmounts, false, false},
        {"no winner", kServerTable, "", kLocalAmounts, false, false},
        {"no table", {}, "4", kLocalAmounts, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrestigeRun run = RunPrestige(c.payouts, c.winner);
        EXPECT_EQ(Amounts(run.feathers), c.amounts);
        EXPECT_EQ(Winners(run.feathers), 1) << "exactly one winning feather";
        // With the local table the winner is drawn at random, so the topPrize column means nothing
        // there and is not compared.
        if (c.fromServer) {
            EXPECT_EQ(run.topPrize, c.topPrize);
            EXPECT_EQ(run.coinFlights > 0, c.topPrize) << "only the top prize's coins fly";
        }
        bool sawCoins = false;
        for (const auto& [state, updates] : run.states)
            sawCoins |= state == 6;
        // This holds for both tables: the coin state is played exactly when the top prize was won,
        // even if the draw was local.
        EXPECT_EQ(sawCoins, run.topPrize);
    }
}

TEST(TurboVevarez, TheLocalWinnerIsDrawnFromTheGamesGenerator) {
    std::set<int> winners;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Without payouts and a winner the local table is used. Playing each seed twice separates
        // a draw from the game's own generator from one that would change between runs.
        const PrestigeRun first = RunPrestige({}, "", seed);
        const PrestigeRun again = RunPrestige({}, "", seed);
        int index = -1;
        for (std::size_t i = 0; i < first.feathers.size(); ++i)
            if (first.feathers[i].mCaught)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(again.feathers[static_cast<std::size_t>(index)].mCaught) << "same seed, same winner";
        // Index 5 is the last local amount, 100000, which is the top prize.
        EXPECT_EQ(first.topPrize, index == 5);
        winners.insert(index);
    }
    EXPECT_GT(winners.size(), 1u) << "the winner is drawn, not fixed";
}

TEST(TurboVevarez, AWinnerThatNeverReachesTheBeakEndsByTheCatchTimeLimit) {
    ZrTest::TurboUnderTest t;
    t.board.mTimeUp = true;
    t.board.mVevarezIririInPlay = true;
    t.board.StartPrestige();
    while (t.board.mPrestigeState != 4)
        t.board.UpdateVevarezPristige();
    // The winner is held high above the beak: it can never be caught.
    for (auto& f : t.board.mFeathers)
        if (f.mCaught)
            f.mVelY = 0, f.mY = -100000;
    int updates = 0;
    while (t.board.mPrestigeState == 4 && updates < 5000) {
        // The winner is put back before each update, since the update may move it towards the
        // beak.
        for (auto& f : t.board.mFeathers)
            if (f.mCaught)
                f.mY = -100000;
        t.board.UpdateVevarezPristige();
        ++updates;
    }
    // The call that leaves state 4 is counted too, so the total equals the limit exactly. The
    // prestige then goes on to state 5 as it does after a catch.
    EXPECT_EQ(updates, CBoardLmx3::kCatchTimeLimit);
    EXPECT_EQ(t.board.mPrestigeState, 5);
}

// Whole seeded games with the Vevarez Iriri: drops, explosions, the time-up
// Vevarez and the prestige, ending with one report, whatever the table.
TEST(TurboVevarez, SeededGamesWithTheVevarezEndWithOneReport) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> payouts;
        std::string winner;
    };
    const Case cases[] = {
        {"matching table", kServerTable, "6"},
        {"winner matching no feather", kServerTable, "99"},
        {"empty table", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::RecordingTurboServices services;
        // The grant and the payouts are set before the board is constructed on these services. No
        // TurboUnderTest is used, so the intro is played as in a real game.
        services.mOnline.mGrantedMask = 1 << CBoardLmx3::RARE_VEVAREZ;
        services.mOnline.mPayouts = c.payouts;
        services.mOnline.mWinner = c.winner;
        CBoardLmx3 board(services, 21);
        bool prestige = false;
        int explosions = 0;
        bool wasActive = false;
        // The first report ends the loop; the frame limit only stops a game that never sends one.
        for (int frame = 0; frame < 40000 && services.mOnline.mEndCalls.empty(); ++frame) {
            board.Update();
            prestige |= board.mPrestigeShown;
            // Counts the starts of explosions: active, active, idle, active gives 2. Two
            // explosions with no idle frame between them count as one, so the check below only
            // asks for at least one.
            explosions += board.mVevarezExplosionActive && !wasActive;
            wasActive = board.mVevarezExplosionActive;
        }
        // The board keeps running after its report, so that a second one would show up in the
        // count below.
        for (int i = 0; i < 500; ++i)
            board.Update();
        ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u);
        EXPECT_TRUE(services.mOnline.mEndCalls[0].completed);
        EXPECT_EQ(services.mOnline.mRareGemClears, 1);
        EXPECT_EQ(board.mVevarezCount, 7);
        EXPECT_GE(explosions, 1);
        EXPECT_TRUE(prestige) << "seven Vevarez Iriris earn the prestige";
        EXPECT_EQ(services.CountSound(SOUND_PRISTIGE_FULL), 1);
    }
}

} // namespace
