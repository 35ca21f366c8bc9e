// The floating score texts' life and fade and the particles' lifetimes,
// update by update.

#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/EffectsLmx3.h"
#include "source/turbo/PointsLmx3.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;

int UpdatesUntilGone(PointsManager& manager) {
    int updates = 0;
    while (!manager.mPoints.empty() && updates < 1000) {
        manager.Update();
        ++updates;
    }
    return updates;
}

TEST(TurboPoints, LifeThenTwentyUpdatesOfFadeAndTheTopClamp) {
    PointsManager manager;
    PointsLmx3* text = manager.Add(std::make_unique<PointsLmx3>(nullptr, "250", 100, 200, 1.0f, Color::White));
    for (int i = 0; i < 100; ++i)
        manager.Update();
    EXPECT_EQ(text->mState, 0) << "a life of 1.0 lasts 101 updates";
    manager.Update();
    EXPECT_EQ(text->mState, 1);
    EXPECT_EQ(UpdatesUntilGone(manager), 20);

    // Made near the top, a text is held 75 pixels below it from its first update.
    PointsLmx3* high = manager.Add(std::make_unique<PointsLmx3>(nullptr, "50", 10, 40, 1.0f, Color::White));
    manager.Update();
    EXPECT_EQ(high->mY, PointsLmx3::kTopClamp);

    // Paused, the texts stand still and take the board's fade.
    manager.Pause(true, 0.5f);
    const float life = high->mLife;
    manager.Update();
    EXPECT_EQ(high->mLife, life);
    EXPECT_EQ(high->mFade, 0.5f);
}

TEST(TurboPoints, DeletingATextDoesNotSkipTheNext) {
    PointsManager manager;
    PointsLmx3* shortLived = manager.Add(std::make_unique<PointsLmx3>(nullptr, "1", 0, 200, 0.0f, Color::White));
    PointsLmx3* next = manager.Add(std::make_unique<PointsLmx3>(nullptr, "2", 0, 200, 1.0f, Color::White));
    shortLived->mState = 1;
    shortLived->mAlpha = 0.04f;
    manager.Update();
    ASSERT_EQ(manager.mPoints.size(), 1u);
    EXPECT_EQ(next->mY, 200 - PointsLmx3::kRiseSpeed) << "the next text was updated in the same pass";
}

TEST(TurboPoints, AMergeKeepsADrawnTextInPlace) {
    ZrTest::TurboUnderTest t;
    PointsLmx3* text = t.board.AddPoints(100, 200, 50, Color::White, 7, true, true, -1);
    ASSERT_NE(text, nullptr);
    text->mDrawn = true;
    const float x = text->mX, y = text->mY;
    t.board.AddPoints(260, 280, 50, Color::White, 7, true, true, -1);
    EXPECT_EQ(t.board.mPointsManager.mPoints.size(), 1u);
    EXPECT_EQ(text->mX, x);
    EXPECT_EQ(text->mY, y);
    EXPECT_EQ(text->mText, L"500");
}

TEST(TurboEffects, Lifetimes) {
    EffectsManager manager;
    // A puff waits out its delay unseen (frame 0), then steps a frame every
    // other update and ends at frame 20.
    auto ownedPuff = manager.AllocEffect(EffectLmx3::KIND_PUFF);
    EffectLmx3* puff = ownedPuff.get();
    puff->mDelay = 3;
    puff->mDAlpha = 0;
    manager.AddEffect(std::move(ownedPuff));
    for (int i = 0; i < 3; ++i)
        manager.Update();
    EXPECT_EQ(puff->mFrame, 0);
    int updates = 3;
    while (manager.Count() > 0 && updates < 500) {
        manager.Update();
        ++updates;
    }
    EXPECT_NEAR(updates, 3 + 40, 1) << "twenty frames, one every other update";

    // A sparkle ends at its fourteenth cel.
    auto sparkle = manager.AllocEffect(EffectLmx3::KIND_SPARKLE);
    sparkle->mDAlpha = 0;
    const int interval = sparkle->mUpdateInterval;
    manager.AddEffect(std::move(sparkle));
    updates = 0;
    while (manager.Count() > 0 && updates < 500) {
        manager.Update();
        ++updates;
    }
    EXPECT_GE(updates, 14 * interval - interval);
    EXPECT_LE(updates, 14 * interval);
}

TEST(TurboEffects, ShardsOfAGemBlownFromItsCentreSpiralFromRightBelowIt) {
    ZrTest::TurboUnderTest t;
    t.board.mEffectsManager.Clear();
    const CPieceLmx3* gem = t.board.At(2, 2);
    t.board.CreateGemShards(gem, gem->CX(), gem->CY());
    ASSERT_EQ(t.board.mEffectsManager.Count(EffectLmx3::KIND_SHARD), 5u);
    const EffectLmx3* first = t.board.mEffectsManager.mEffects.begin()->second.get();
    EXPECT_EQ(first->mX, gem->CX() + 14);
    EXPECT_EQ(first->mY, gem->CY() + 10);
    // Shards last 67 to 100 updates.
    for (int i = 0; i < 66; ++i)
        t.board.mEffectsManager.Update();
    EXPECT_EQ(t.board.mEffectsManager.Count(), 5u);
    for (int i = 0; i < 35; ++i)
        t.board.mEffectsManager.Update();
    EXPECT_EQ(t.board.mEffectsManager.Count(), 0u);
}

// The particles give way to the pause cover as the gems do: in the first
// update after the dialog under it closes, they are drawn through what is
// left of the cover, and they are whole again once it is gone.
TEST(TurboEffects, ParticlesShowThroughTheLiftingCover) {
    ZrTest::TurboUnderTest t(3);
    const CPieceLmx3* gem = t.board.At(2, 2);
    t.board.CreateGemShards(gem, gem->CX(), gem->CY());
    t.services.mOpenDialog = 23;
    t.Updates(40);
    ASSERT_EQ(t.board.mPauseOverlayAlpha, 1.0f);
    t.services.mOpenDialog = -1;
    t.Updates(1);
    EXPECT_FLOAT_EQ(t.board.mPauseOverlayAlpha, 0.925f);
    EXPECT_FLOAT_EQ(t.board.mEffectsManager.mAlpha, 1 - 0.925f);
    EXPECT_GT(t.board.mEffectsManager.Count(EffectLmx3::KIND_SHARD), 0u);
    t.Updates(13);
    EXPECT_EQ(t.board.mEffectsManager.mAlpha, 1.0f);
}

} // namespace
