// Special gems going off on fixed positions: the flame's 3 x 3 blast and
// what survives it, the star gem's storm walking its row and column, the
// hypercube's chain of one colour (or all), the Detonate gem, and the move
// assist's choice of neighbour.

#include "Resources/Resources.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// One update of the glides the game update runs: every gem moves along its
// curve, and the scramble ends when none is left gliding.
void GlideStep(Nuzo::CBoardLmx3& board) {
    bool gliding = false;
    for (auto& row : board.mBoard)
        for (Nuzo::CPieceLmx3* gem : row)
            if (gem != nullptr)
                gliding |= board.GlideGem(*gem);
    board.EndScramble(gliding);
}

using namespace Nuzo;
using ZrTest::TurboRows;
using ZrTest::TurboUnderTest;

// No run anywhere: diagonal stripes of colours 4, 5 and 6, a row of 0-3.
const TurboRows kFiller = {"45645645", "56456456", "64564564", "45645645",
                           "56456456", "64564564", "45645645", "01230123"};

// A calm board that stays calm: the refill is off (blasts leave holes).
struct Fixture {
    explicit Fixture(uint32_t seed = 3) : t(seed) {
        ZrTest::SetTurboGrid(t.board, kFiller);
        t.board.mEffectsManager.Clear();
    }
    CBoardLmx3& b() { return t.board; }
    TurboUnderTest t;
};

TEST(TurboSpecials, FlameBlastNeighbours) {
    struct Case {
        const char* name;
        int flag;          // flag of the neighbour at (4, 3), -1 plain
        int specialDelay;  // of that neighbour
        bool survives;
        int detonateTimer; // armed afterwards
    };
    const Case cases[] = {
        {"plain gem", -1, 0, false, 0},
        {"flame: a chain blast 15 updates later", CPieceLmx3::FLAG_FLAME, 0, true, 15},
        {"multiplier: goes off 5 updates later", CPieceLmx3::FLAG_MULTIPLIER, 0, true, 5},
        {"Detonate gem survives", CPieceLmx3::FLAG_DETONATE, 0, true, 0},
        {"Scramble gem survives", CPieceLmx3::FLAG_SCRAMBLE, 0, true, 0},
        {"special still new: immune", CPieceLmx3::FLAG_FLAME, 10, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CPieceLmx3* neighbour = f.b().At(3, 4);
        if (c.flag != -1)
            neighbour->SetFlag(c.flag, true);
        neighbour->mSpecialDelay = c.specialDelay;
        CPieceLmx3* flame = f.b().At(3, 3);
        flame->SetFlag(CPieceLmx3::FLAG_FLAME, true);
        const int pointsBefore = f.b().mPoints;
        f.b().ExplodeAt(flame, 3 * 40 + 20, 3 * 40 + 20);
        EXPECT_EQ(flame, nullptr) << "the blast takes its own gem";
        EXPECT_EQ(f.b().At(3, 4) != nullptr, c.survives);
        if (c.survives) {
            EXPECT_EQ(f.b().At(3, 4)->mDetonateTimer, c.detonateTimer);
        }
        // The other seven neighbours are gone; shards fly from each gem hit.
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {4, 2}, {4, 3}, {4, 4}})
            EXPECT_EQ(f.b().At(row, col), nullptr) << row << "," << col;
        EXPECT_EQ(f.b().mEffectsManager.Count(EffectLmx3::KIND_SHARD), 40u);
        EXPECT_GT(f.b().mPoints, pointsBefore);
    }
}

TEST(TurboSpecials, StarStormWalksItsLinesAndEnds) {
    Fixture f;
    CPieceLmx3* star = f.b().At(3, 3);
    f.b().Laserify(star);
    star->mSpecialDelay = 0;
    ASSERT_TRUE(f.b().TriggerSpecial(star, nullptr));
    ASSERT_EQ(f.b().mLightningStorms.size(), 1u);
    EXPECT_TRUE(star->mNoPoints) << "a star goes off once";
    EXPECT_FALSE(f.b().TriggerSpecial(star, nullptr));
    EXPECT_TRUE(f.b().EffectsRunning());

    // The walk reaches one more cell each way every 11 updates.
    std::vector<int> reachedAt;
    LightningStorm* storm = f.b().mLightningStorms.front().get();
    std::size_t reached = 1;
    int updates = 0;
    for (; updates < 2000 && !f.b().mLightningStorms.empty(); ++updates) {
        f.b().UpdateLightning();
        if (!f.b().mLightningStorms.empty() && storm->mGemIds.size() > reached)
            reachedAt.push_back(updates);
        if (!f.b().mLightningStorms.empty())
            reached = std::max(reached, storm->mGemIds.size());
    }
    ASSERT_GE(reachedAt.size(), 3u);
    EXPECT_EQ(reachedAt[0], 11) << "distance 1 on the second step";
    EXPECT_EQ(reachedAt[1], 22);
    EXPECT_TRUE(f.b().mLightningStorms.empty()) << "the storm ends";
    // Eight steps out, the last reached gem's charge to the full (67
    // updates), then four end steps 11 updates apart.
    EXPECT_GT(updates, 7 * 11 + 60);
    EXPECT_LT(updates, 7 * 11 + 67 + 4 * 11 + 15);
    // The star went off as a gem: its flag is gone and it is counting down.
    ASSERT_NE(f.b().At(3, 3), nullptr);
    EXPECT_FALSE(f.b().At(3, 3)->IsFlagSet(CPieceLmx3::FLAG_STAR));
    EXPECT_EQ(f.b().At(3, 3)->mDetonateTimer, 1);
    // Every other gem of its row and column was charged and armed.
    for (int i = 0; i < 8; ++i) {
        if (i == 3)
            continue;
        for (const CPieceLmx3* gem : {f.b().At(3, i), f.b().At(i, 3)})
            ASSERT_TRUE(gem != nullptr && gem->mDetonateTimer == 1) << i;
    }
    EXPECT_EQ(f.b().At(0, 0)->mDetonateTimer, 0) << "off the lines nothing happens";
}

// A star gem's bolts cross its row and column and reach out over the frame
// on the time bar's side: to x 332 in landscape (the bar on the right), to
// y 333 in portrait (the bar below). A turn of the device drops the bolts
// showing, and the star draws them again for the grid as it now lies.
TEST(TurboSpecials, StarBoltsReachTowardsTheBarAndAreDrawnAgainAfterATurn) {
    struct Ends {
        int right, bottom;
    };
    const auto countBolts = [](const LightningStorm& storm, Ends ends) {
        int across = 0, down = 0;
        for (const auto& bolt : storm.mLightnings) {
            const LightningPoint& start = bolt->mPoints[0];
            const LightningPoint& end = bolt->mPoints[Lightning::kPointCount - 1];
            if (std::abs(start.mX[0]) <= 5 && std::abs(end.mX[0] - static_cast<float>(ends.right)) <= 5)
                ++across;
            else if (std::abs(start.mY[0]) <= 5 && std::abs(end.mY[0] - static_cast<float>(ends.bottom)) <= 5)
                ++down;
        }
        return std::pair{across, down};
    };
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const Ends ends = landscape ? Ends{332, 320} : Ends{320, 333};
        const Ends turned = landscape ? Ends{320, 333} : Ends{332, 320};
        Fixture f;
        f.t.services.mLandscape = landscape;
        CPieceLmx3* star = f.b().At(3, 3);
        f.b().Laserify(star);
        LightningStorm storm(&f.b(), star, LightningStorm::KIND_STAR);
        for (int update = 0; update < 6; ++update)
            storm.Update();
        EXPECT_EQ(countBolts(storm, ends), (std::pair{4, 4}));
        EXPECT_EQ(storm.mLightnings.size(), 8u);

        f.t.services.mLandscape = !landscape;
        storm.Update();
        EXPECT_EQ(countBolts(storm, turned), (std::pair{1, 1})) << "the old bolts go at the turn";
        EXPECT_EQ(storm.mLightnings.size(), 2u);
        for (int update = 0; update < 5; ++update)
            storm.Update();
        EXPECT_EQ(countBolts(storm, turned), (std::pair{5, 4}));
    }
}

// The gems the hypercube's chain reaches, in order, until the storm ends.
std::vector<int> HypercubeChain(uint32_t seed, int color, std::vector<int>* colours = nullptr) {
    Fixture f(seed);
    CPieceLmx3* cube = f.b().At(3, 3);
    f.b().Hypergemify(cube);
    f.b().DoHypergem(cube, color);
    std::vector<int> order;
    // Full game updates: reached gems go off, and the storm waits for them.
    for (int update = 0; update < 3000 && !f.b().mLightningStorms.empty(); ++update) {
        for (auto& row : f.b().mBoard)
            for (CPieceLmx3* gem : row)
                if (gem != nullptr && gem->mElectrified && gem != cube &&
                    std::find(order.begin(), order.end(), gem->mId) == order.end()) {
                    order.push_back(gem->mId);
                    if (colours)
                        colours->push_back(gem->mColor);
                }
        f.b().DoUpdate();
    }
    EXPECT_TRUE(f.b().mLightningStorms.empty());
    return order;
}

TEST(TurboSpecials, HypercubeChainTakesOneColourOrAll) {
    std::vector<int> colours;
    const std::vector<int> chain = HypercubeChain(5, 4, &colours);
    // Colour 4 stands on 19 of the 64 cells, the cube's own among them.
    EXPECT_EQ(chain.size(), 18u);
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [](int c) { return c == 4; }));
    EXPECT_EQ(HypercubeChain(5, 4), chain) << "the hops are fixed by the seed";

    std::vector<int> any;
    const std::vector<int> all = HypercubeChain(5, -1, &any);
    EXPECT_EQ(all.size(), 63u) << "every other gem";
    EXPECT_GT(std::count(any.begin(), any.end(), 0), 0);
}

// A turn drops the chain's bolts, and with none showing it hops again at
// once, where it would otherwise have waited for its chance.
TEST(TurboSpecials, ATurnDuringAHypercubeChainMakesItHopAtOnce) {
    Fixture f;
    CPieceLmx3* cube = f.b().At(3, 3);
    f.b().Hypergemify(cube);
    f.b().DoHypergem(cube, -1);
    LightningStorm& storm = *f.b().mLightningStorms.front();
    storm.Update();
    ASSERT_EQ(storm.mLightnings.size(), 1u) << "the first hop";
    f.t.services.mLandscape = true;
    storm.Update();
    ASSERT_EQ(storm.mLightnings.size(), 1u) << "the old bolt went, a new one came at once";
    EXPECT_LT(storm.mLightnings.front()->mAge, 0.02f);
}

TEST(TurboSpecials, DetonateSetsSpecialsOffInTurn) {
    {
        Fixture f;
        CPieceLmx3* button = f.b().At(0, 0);
        button->SetFlag(CPieceLmx3::FLAG_DETONATE, true);
        f.b().At(1, 5)->SetFlag(CPieceLmx3::FLAG_FLAME, true);
        f.b().At(2, 1)->SetFlag(CPieceLmx3::FLAG_MULTIPLIER, true);
        f.b().Hypergemify(f.b().At(4, 4));
        f.b().Laserify(f.b().At(6, 2));
        f.b().At(5, 5)->SetFlag(CPieceLmx3::FLAG_COIN, true);
        const int coinsBefore = f.b().mCoinsEarned + f.b().mCoinsCollected;
        EXPECT_TRUE(f.b().TurboTrySwap(button, 0, 0, false, true));
        EXPECT_EQ(f.b().At(0, 0), nullptr) << "a used Detonate gem leaves";
        EXPECT_EQ(f.b().At(1, 5)->mDetonateTimer, 1);
        EXPECT_EQ(f.b().At(2, 1)->mDetonateTimer, 26);
        EXPECT_EQ(f.b().At(4, 4)->mDetonateTimer, 51);
        EXPECT_EQ(f.b().At(6, 2)->mDetonateTimer, 76);
        EXPECT_FALSE(f.b().At(5, 5)->IsFlagSet(CPieceLmx3::FLAG_COIN)) << "the coin is collected at once";
        EXPECT_GT(f.b().mCoinsEarned + f.b().mCoinsCollected, coinsBefore);
        EXPECT_EQ(f.b().mBoostBusyTicks, 75);
        EXPECT_EQ(f.t.services.CountSound(SOUND_DETONATE_SUCCESS), 1);
    }
    {
        Fixture f;
        f.b().At(0, 0)->SetFlag(CPieceLmx3::FLAG_DETONATE, true);
        f.b().At(5, 5)->SetFlag(CPieceLmx3::FLAG_COIN, true);
        f.b().TurboTrySwap(f.b().At(0, 0), 0, 0, false, true);
        EXPECT_EQ(f.b().At(0, 0), nullptr) << "coins alone count as a success";
    }
    {
        Fixture f;
        f.b().At(0, 0)->SetFlag(CPieceLmx3::FLAG_DETONATE, true);
        EXPECT_TRUE(f.b().TurboTrySwap(f.b().At(0, 0), 0, 0, false, true));
        ASSERT_NE(f.b().At(0, 0), nullptr) << "nothing to set off: the gem stays";
        EXPECT_EQ(f.t.services.CountSound(SOUND_DETONATE_FAILED), 1);
        EXPECT_EQ(f.b().mBoostBusyTicks, 0);
    }
}

TEST(TurboSpecials, ScrambleShufflesRowsTwiceThenLeaves) {
    Fixture f;
    CPieceLmx3* button = f.b().At(7, 7);
    button->SetFlag(CPieceLmx3::FLAG_SCRAMBLE, true);
    const int buttonId = button->mId;
    const auto rowsOf = [&f] {
        std::vector<std::vector<int>> rows(8);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (const CPieceLmx3* gem = f.b().At(row, col))
                    rows[row].push_back(gem->mId);
        for (auto& row : rows)
            std::sort(row.begin(), row.end());
        return rows;
    };

    // Refused before the board has been idle once, while storms run, and
    // with fewer than ten gems free to move.
    f.b().mIdleTicks = 0;
    f.b().TurboTrySwap(button, 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 2);
    f.b().mIdleTicks = 5;
    f.b().Laserify(f.b().At(0, 0));
    ASSERT_TRUE(f.b().TriggerSpecial(f.b().At(0, 0), nullptr));
    f.b().TurboTrySwap(button, 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 2);
    f.b().ClearStorms();
    // Nine free gems: all others are counting down to go off.
    int free = 0;
    for (auto& row : f.b().mBoard)
        for (CPieceLmx3* gem : row)
            if (gem != button && ++free > 9)
                gem->mDetonateTimer = 40;
    f.b().TurboTrySwap(button, 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 2);
    for (auto& row : f.b().mBoard)
        for (CPieceLmx3* gem : row)
            gem->mDetonateTimer = 0;
    EXPECT_EQ(f.t.services.CountSound(SOUND_BAD), 3);

    const auto before = rowsOf();
    f.b().TurboTrySwap(button, 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 1);
    EXPECT_TRUE(f.b().mScrambling);
    EXPECT_EQ(rowsOf(), before) << "gems change places only within their rows";
    EXPECT_TRUE(f.b().HasSet(nullptr)) << "the shuffle stops at a board with a set";
    f.b().TurboTrySwap(button, 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 1) << "not again while the gems glide";
    for (int i = 0; i < 49; ++i)
        GlideStep(f.b());
    EXPECT_TRUE(f.b().mScrambling);
    GlideStep(f.b());
    EXPECT_FALSE(f.b().mScrambling) << "the glide takes 50 updates";
    for (auto& row : f.b().mBoard)
        for (CPieceLmx3* gem : row) {
            ASSERT_NE(gem, nullptr);
            ASSERT_EQ(gem->mX, gem->mCol * 40.0f);
        }

    f.b().mBoostBusyTicks = 0;
    f.b().TurboTrySwap(f.b().GetPieceById(buttonId), 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 0);
    for (int i = 0; i < 50; ++i)
        GlideStep(f.b());
    EXPECT_EQ(f.b().GetPieceById(buttonId), nullptr) << "used up, the Scramble gem leaves";
}

TEST(TurboSpecials, AShuffleWithoutASetIsAcceptedAtTheLastTry) {
    // Each row holds no colour more than twice, and no colour is in three
    // rows running: no shuffle within the rows can make a set.
    const TurboRows grid = {"00112233", "44556600", "11223344", "55660011",
                            "22334455", "66001122", "33445566", "00112233"};
    Fixture f;
    ZrTest::SetTurboGrid(f.b(), grid);
    f.b().At(7, 7)->SetFlag(CPieceLmx3::FLAG_SCRAMBLE, true);
    f.b().mIdleTicks = 5;
    f.b().TurboTrySwap(f.b().At(7, 7), 7, 7, false, true);
    EXPECT_EQ(f.b().mScrambleCharges, 1) << "accepted after 251 arrangements";
    EXPECT_TRUE(f.b().mScrambling);
}

TEST(TurboSpecials, MoveAssistPicksTheBestNeighbourUpperLeftOnTies) {
    // The touched gem (3, 3), a 0, has no move. Its neighbours (2, 2) and
    // (2, 4), both red, each complete a column of three by a swap outwards;
    // the touch lies on the top edge of the touched gem, near both.
    const TurboRows grid = {"45262456", "56242645", "42353264", "56406456",
                            "64564564", "45646645", "56456456", "01230123"};
    Fixture f;
    ZrTest::SetTurboGrid(f.b(), grid);
    CPieceLmx3* touched = f.b().At(3, 3);
    int flames = 0, multipliers = 0, stars = 0;
    ASSERT_LT(f.b().FindBestGemMove(touched, flames, multipliers, stars), 3);
    f.b().mMouseDownX = f.b().mGridRect.mX + 3 * 40 + 20;
    f.b().mMouseDownY = f.b().mGridRect.mY + 3 * 40 + 2;
    CPieceLmx3* chosen = f.b().MoveAssistedPiece(touched, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->mRow, 2);
    EXPECT_EQ(chosen->mCol, 2) << "the tie goes to the upper left";
    EXPECT_NE(f.b().MoveAssistedPiece(touched, chosen), chosen) << "never the previous selection";

    // A gem with a move of its own keeps the touch.
    EXPECT_EQ(f.b().MoveAssistedPiece(f.b().At(2, 2), nullptr), nullptr);
}

} // namespace
