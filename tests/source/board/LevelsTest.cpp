// Levels: the points and multiplier of each level per mode, the action
// drain carried into the next level, the level up that waits for the shown
// score and the sliding buttons, the transition that deals the next level with the old specials,
// and an action game left alone that runs out of time on the tick the
// drain rules give.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"
#include "source/interface/InterfaceButton.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

TEST(BoardLevelsTest, EachModeAsksItsPointsAtItsMultiplier) {
    struct Level {
        double multiplier;
        int points;
    };
    struct Mode {
        const char* name;
        int mode;
        std::vector<Level> levels;
    };
    const Mode modes[] = {
        {"classic", 0, {{1.0, 500}, {1.5, 975}, {2.0, 1600}}},
        {"endless", 3, {{10.0, 5000}, {10.0, 6500}, {10.0, 8000}}},
        {"action", 1, {{20.0, 6000}, {30.0, 10500}, {40.0, 16400}, {50.0, 24000}}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        BoardUnderTest t(m.mode, 1);
        t.board.mScore = 480;
        for (size_t i = 0; i < m.levels.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0)
                t.board.EndWhirlpool(true);
            EXPECT_EQ(t.board.mLevelIndex, static_cast<int>(i));
            EXPECT_EQ(t.board.mLevel, static_cast<int>(i) + 1);
            EXPECT_DOUBLE_EQ(t.board.mPointMultiplier, m.levels[i].multiplier);
            EXPECT_EQ(t.board.mNextLevelTarget, m.levels[i].points);
            const int start = i > 0 ? 480 : 0;
            EXPECT_EQ(t.board.mLevelStartScore, start);
            EXPECT_EQ(t.board.mLevelTarget, start + m.levels[i].points);
        }
    }
}

TEST(BoardLevelsTest, TheNextActionLevelStartsAtTheScaledLaterDrain) {
    BoardUnderTest t(1, 1);
    t.board.mGraceTicks = 0;
    t.board.EndWhirlpool(true);
    // Multiplier 20 to 30: everything scales by 1.5 and starts 135 s on.
    const double jerk = 0.00121 * 1.5;
    EXPECT_NEAR(t.board.mDrainJerk, jerk, 1e-12);
    EXPECT_NEAR(t.board.mDrainSpeed, 50 * 1.5 + 0.26 * 1.5 * 135, 1e-9);
    EXPECT_NEAR(t.board.mDrainAccel, 0.26 * 1.5 + jerk * 135, 1e-12);
    EXPECT_EQ(t.board.mBarDrain, 0);
    EXPECT_EQ(t.board.mGraceTicks, 200);
}

TEST(BoardLevelsTest, LevelUpWaitsForTheShownScoreAndThenTheWhirlpool) {
    BoardUnderTest t(0, 2);
    t.RunUntilRest();
    t.board.mScore = 700;
    int levelUpTick = -1;
    for (int tick = 0; tick < 400 && t.board.mState != CBoardLmx2::STATE_LEVEL_TRANSITION; ++tick) {
        t.board.Update();
        if (levelUpTick < 0 && t.board.mState == CBoardLmx2::STATE_LEVEL_COMPLETE) {
            levelUpTick = tick;
            EXPECT_GE(t.board.mDisplayScore, 500);
            EXPECT_LT(t.board.mDisplayScore, 700);
        }
    }
    ASSERT_GE(levelUpTick, 0);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_LEVEL_TRANSITION);
    EXPECT_EQ(t.board.mDisplayScore, 700);
    EXPECT_EQ(std::count(t.services.mTexts.begin(), t.services.mTexts.end(), L"LEVEL UP!"), 1);
    EXPECT_EQ(t.services.CountSound(SOUND_LEVEL_COMPLETE), 1);
}

TEST(BoardLevelsTest, LevelUpWaitsUntilTheMenuAndHintButtonsHaveStopped) {
    BoardUnderTest t(0, 2);
    t.RunUntilRest();
    t.board.mScore = t.board.mDisplayScore = 700;
    t.board.SlideButtonsIn();
    ASSERT_TRUE(t.board.mMenuButton->IsMoving());
    int levelUpTick = -1;
    int lastMovingTick = -1;
    for (int tick = 0; tick < 200 && levelUpTick < 0; ++tick) {
        if (t.board.mMenuButton->IsMoving() || t.board.mHintButton->IsMoving())
            lastMovingTick = tick;
        // The widget tree's order: the board, then its children.
        t.board.Update();
        t.board.mMenuButton->Update();
        t.board.mHintButton->Update();
        if (t.board.mState != CBoardLmx2::STATE_IDLE)
            levelUpTick = tick;
    }
    // The slide lasts 0.7 s; the level comes up on the first tick after.
    EXPECT_GE(lastMovingTick, 60);
    EXPECT_EQ(levelUpTick, lastMovingTick + 1);
    EXPECT_EQ(std::count(t.services.mTexts.begin(), t.services.mTexts.end(), L"LEVEL UP!"), 1);
}

TEST(BoardLevelsTest, TheTransitionDealsTheNextLevelWithTheOldSpecials) {
    gCommonMTRand.SRand(4u);
    BoardUnderTest t(0, 3);
    ZrTest::SetGrid(t.board, {"a1234560", "34560123", "60b23456", "23456012", "56012345", "12345X01", "45601234",
                              "01234560"});
    t.board.mState = CBoardLmx2::STATE_IDLE;
    t.board.mNeedBackdrop = false; // the first backdrop is in place; 5 is the next one
    t.board.mBackdropIndex = 5;
    t.board.DoWhirlpool();
    int ticks = 0;
    while (t.board.mState == CBoardLmx2::STATE_LEVEL_TRANSITION && ticks++ < 1000)
        t.board.Update();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    EXPECT_EQ(t.board.mLevel, 2);
    EXPECT_GT(ticks, 300); // whirlpool, flash and the tunnel flight take over three seconds
    EXPECT_EQ(t.services.CountSound(SOUND_WHIRLPOOL_END), 1);
    EXPECT_EQ(t.board.mBackdropIndex, 6);
    EXPECT_EQ(t.board.mHyperspace, nullptr);
    int powerGems = 0;
    int cubes = 0;
    for (auto& row : t.board.mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            ASSERT_NE(gem, nullptr);
            powerGems += gem->mIsPower;
            cubes += gem->IsHyperCube();
        }
    }
    EXPECT_EQ(powerGems, 2);
    EXPECT_EQ(cubes, 1);
}

// The drain rules, written out: grace first, then each tick the drain grows
// at a pace set by the drawn bar, which eases toward the drained fill.
int TicksUntilTimeUp(const CBoardLmx2& board) {
    double drain = board.mBarDrain, speed = board.mDrainSpeed, accel = board.mDrainAccel, jerk = board.mDrainJerk;
    float fill = board.mBarFill;
    int grace = board.mGraceTicks;
    const double span = board.mLevelTarget - board.mLevelStartScore;
    for (int tick = 1; tick < 100000; ++tick) {
        if (grace > 0)
            --grace;
        if (grace == 0) {
            const double pace = std::min(fill * 708.0 / 500 + 0.65, 1.0);
            drain += speed * pace / 100;
            speed += pace * accel / 100;
            accel += pace * jerk / 100;
        }
        const float wanted = static_cast<float>(std::clamp((span - drain) / (2 * span), 0.0, 1.0));
        fill = wanted > fill ? std::min(wanted, fill + (wanted - fill) * 0.025f + 0.0005f)
                             : std::max(wanted, fill + (wanted - fill) * 0.05f - 0.0001f);
        if (-static_cast<int>(drain) <= -span)
            return tick;
    }
    return -1;
}

TEST(BoardLevelsTest, AnActionGameLeftAloneRunsOutOfTimeOnTheRulesTick) {
    BoardUnderTest t(1, 12);
    t.RunUntilRest();
    ASSERT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    const int expected = TicksUntilTimeUp(t.board);
    ASSERT_GT(expected, 250);
    int ticks = 0;
    while (t.board.mState == CBoardLmx2::STATE_IDLE && ticks < 100000) {
        t.board.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_ENDING);
    EXPECT_EQ(t.services.mTexts.back(), L"TIME UP!");
    EXPECT_EQ(t.services.CountSound(SOUND_TIME_UP), 1);
    EXPECT_TRUE(t.board.mBarBlink);
    EXPECT_GT(t.services.CountSound(SOUND_WARNING), 0);
}

TEST(BoardLevelsTest, ClassicBarShowsTheShownScoreAgainstTheLevel) {
    BoardUnderTest t(0, 2);
    t.RunUntilRest();
    t.board.EndWhirlpool(true); // level index 1 from a score of 0
    t.board.mLevelStartScore = 480;
    t.board.mLevelTarget = 480 + 975;
    t.board.mScore = t.board.mDisplayScore = 480 + 390; // 40 % of the level
    t.RunUntilRest();
    t.Ticks(600);
    EXPECT_NEAR(t.board.mBarFill, 0.4, 1e-3);
}

} // namespace
