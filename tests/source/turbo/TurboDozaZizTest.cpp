// The Doz'a Ziz finale: a game with the rare gem plays it after time up and
// then reports once; its states last as long as they should, its fourteen
// lasers go to the four corner cells in turn, and its points are tripled.

#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Nuzo;

TEST(TurboDozaZiz, AGameWithTheRareGemPlaysTheFinaleThenReportsOnce) {
    ZrTest::RecordingTurboServices services;
    services.mOnline.mGrantedMask = 1 << CBoardLmx3::RARE_DOZAZIZ;
    CBoardLmx3 board(services, 8);
    std::map<int, int> stateStart; // state -> finale tick it began
    int pointsBeforeFinale = -1;
    // The game ticks (live updates) when the finale was started and when its
    // first update ran: the update that starts it is followed by 120 more
    // live ones, in the last of which the finale runs for the first time.
    int ticksAtStart = -1, ticksAtFirstUpdate = -1;
    for (int frame = 0; frame < 30000 && services.mOnline.mEndCalls.empty(); ++frame) {
        board.Update();
        if (board.mDozaZizActive && pointsBeforeFinale < 0) {
            pointsBeforeFinale = board.mPoints;
            ticksAtStart = board.mGameTicks;
        }
        if (board.mDozaZizTick == 1 && ticksAtFirstUpdate < 0)
            ticksAtFirstUpdate = board.mGameTicks;
        if (board.mDozaZizActive && !stateStart.count(board.mDozaZizState))
            stateStart[board.mDozaZizState] = board.mDozaZizTick;
    }
    for (int i = 0; i < 500; ++i)
        board.Update();
    ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u);
    EXPECT_TRUE(services.mOnline.mEndCalls[0].completed);
    EXPECT_EQ(services.mGameOvers.size(), 1u);
    EXPECT_FALSE(board.mDozaZizActive);
    EXPECT_EQ(board.mDozaZizState, 9);
    EXPECT_GT(board.mPoints, pointsBeforeFinale) << "the lasers score";

    ASSERT_GT(ticksAtStart, 0);
    EXPECT_EQ(ticksAtFirstUpdate - ticksAtStart, 120) << "two seconds after the update that started it";
    EXPECT_EQ(stateStart[1], 71) << "six rings lit, ten ticks apart";
    EXPECT_EQ(stateStart[2] - stateStart[1], 60) << "the hole opens";
    EXPECT_EQ(stateStart[3] - stateStart[2], 75) << "the head spins in";
    EXPECT_EQ(stateStart.count(4), 1u);

    ASSERT_EQ(board.mDozLasers.size(), 14u) << "no fifteenth laser";
    const int targets[4][2] = {{1, 1}, {1, 6}, {6, 1}, {6, 6}};
    for (std::size_t n = 0; n < board.mDozLasers.size(); ++n) {
        EXPECT_EQ(board.mDozLasers[n].mTargetX, targets[n % 4][1] * 40 + 20) << n;
        EXPECT_EQ(board.mDozLasers[n].mTargetY, targets[n % 4][0] * 40 + 20) << n;
    }
}

// Whatever the service's payout table says: one that names the winner, one
// whose winner matches no feather, and none at all.
TEST(TurboDozaZiz, GamesWithEachRareGemEndWithOneReport) {
    struct Table {
        const char* name;
        std::vector<std::pair<std::string, int>> payouts;
        std::string winner;
    };
    const std::vector<std::pair<std::string, int>> server = {{"1", 500}, {"2", 0}, {"3", 2000},
                                                             {"4", 3000}, {"5", 4000}, {"6", 90000}};
    const Table tables[] = {{"matching", server, "3"}, {"not matching", server, "42"}, {"empty", {}, ""}};
    for (int bit : {CBoardLmx3::RARE_DAROZIDIR, CBoardLmx3::RARE_DOZAZIZ, CBoardLmx3::RARE_VEVAREZ}) {
        for (const Table& table : tables) {
            SCOPED_TRACE(std::to_string(bit) + " " + table.name);
            ZrTest::RecordingTurboServices services;
            services.mOnline.mGrantedMask = 1 << bit;
            services.mOnline.mPayouts = table.payouts;
            services.mOnline.mWinner = table.winner;
            CBoardLmx3 board(services, 12);
            for (int frame = 0; frame < 30000 && services.mOnline.mEndCalls.empty(); ++frame)
                board.Update();
            for (int i = 0; i < 500; ++i)
                board.Update();
            ASSERT_EQ(services.mOnline.mEndCalls.size(), 1u);
            EXPECT_TRUE(services.mOnline.mEndCalls[0].completed);
            EXPECT_EQ(services.mOnline.mRareGemClears, 1) << "the rare gem is used up once";
        }
    }
}

TEST(TurboDozaZiz, PointsAreTripledWithTheMultiplierOnly) {
    ZrTest::TurboUnderTest t;
    t.board.mPointMultiplier = 3;
    t.board.mDozaZizActive = true;
    const int before = t.board.mPoints;
    t.board.AddPoints(-1, -1, 20, Color::White, -1, true, true, -1);
    EXPECT_EQ(t.board.mPoints - before, 900);
    t.board.AddPoints(-1, -1, 20, Color::White, -1, true, false, -1);
    EXPECT_EQ(t.board.mPoints - before, 920);
}

} // namespace
