// Experience ranks over the whole 64-bit range, the leaderboard's order and
// the atlas images of the weekly medals.
#include "source/online/results/Leaderboard.h"
#include "source/online/results/MedalImages.h"
#include "source/online/results/Ranks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Nuzo;

TEST(Ranks, ExperienceToRankTable) {
    struct Case {
        int64_t xp;
        int rank;
    } cases[] = {
        {0, 0},       {249999, 0},  {250000, 1},  {749999, 1},          {750000, 2},
        {1500000, 3}, {2499999, 3}, {2500000, 4}, {-5, 0},              {std::numeric_limits<int64_t>::min(), 0},
        // 125000 x r x (r + 1) <= 2^63 - 1 first fails at r = 8589935
        {std::numeric_limits<int64_t>::max(), 8589934},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertXPToRank(c.xp), c.rank) << c.xp;
}

TEST(Ranks, RankBoundariesRoundTripUpToTheLargestValues) {
    for (int r : {1, 2, 17, 1000, 65535, 8589934}) {
        EXPECT_EQ(ConvertXPToRank(GetRankXp(r)), r) << r;
        EXPECT_EQ(ConvertXPToRank(GetRankXp(r) - 1), r - 1) << r;
    }
    // The last rank's experience is far below the largest values: they all
    // stand at that rank.
    for (int64_t below = 0; below < 1000; ++below)
        EXPECT_EQ(ConvertXPToRank(std::numeric_limits<int64_t>::max() - below), 8589934) << below;
}

TEST(Ranks, RankXpAndStepsSaturate) {
    EXPECT_EQ(GetRankXp(3), 1500000);
    EXPECT_EQ(GetRankXp(0), 0);
    EXPECT_EQ(GetRankXp(-2), 0);
    EXPECT_EQ(GetRankXpToNextRank(4), 1000000);
    EXPECT_EQ(GetRankXp(std::numeric_limits<int>::max()), std::numeric_limits<int64_t>::max());
}

TEST(Leaderboard, SortsByScoreThenLocalUserThenId) {
    Leaderboard board;
    for (auto [uid, score] : {std::pair{5, 900}, {3, 900}, {9, 900}, {1, 1200}}) {
        LeaderboardEntry entry;
        entry.mUID = static_cast<uint64_t>(uid);
        entry.mScore = score;
        board.Entries().push_back(std::move(entry));
    }
    auto local = std::make_shared<User>();
    local->mUID = 9;
    board.Sort(local);
    std::vector<uint64_t> order;
    for (const auto& entry : board.Entries()) order.push_back(entry.mUID);
    EXPECT_EQ(order, (std::vector<uint64_t>{1, 9, 3, 5}));
    EXPECT_EQ(board.Rank(), 1);

    board.Sort(nullptr);
    EXPECT_EQ(board.Rank(), 0);
    EXPECT_EQ(board.At(-1), nullptr);
    EXPECT_EQ(board.At(board.Size()), nullptr);
}

TEST(MedalImages, IndexToAtlasNumberTable) {
    struct Case {
        int index;
        int plain;
        int gold;
    } cases[] = {
        {0, 10118, 10139},  // medal id 1
        {1, 10119, 10140},  {10, 10128, 10149},
        {19, 10137, 10158}, // medal id 20, the last of each kind
        {20, 10117, 10138}, // past the twenty: the blank medal 0
        {1000, 10117, 10138},
        {-1, 10117, 10138},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MedalImageId(c.index), c.plain) << c.index;
        EXPECT_EQ(GoldMedalImageId(c.index), c.gold) << c.index;
    }
}
