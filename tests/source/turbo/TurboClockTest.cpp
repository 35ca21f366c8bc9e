// The game clock: time left from the game updates after the free start, the
// timer label, the five bonus seconds, and what stops the clock.

#include "source/turbo/TurboTimerLabel.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include "Resources/Resources.h"
#include "source/interface/InterfaceButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace Nuzo;
using ZrTest::TurboUnderTest;

// One clock position: the inputs written straight into the board and the readings they must give.
// Times are in game ticks, 100 to the second.
struct ClockCase {
    int gameTicks;
    bool bonusGranted;
    int timeLeft;
    const wchar_t* label;
    // Share of the whole game still left. The whole is 6000 ticks, or 6500 once the bonus is
    // granted, so the same time left gives a smaller share with the bonus.
    float fraction;
};

// Time left is 6250 minus the ticks, plus 500 with the bonus, held between zero and the full
// length: the first 250 ticks are free. The label is the whole seconds left plus one, capped at
// 1:00. So 351 ticks leave 5899, which is 58 whole seconds and reads 0:59, while 5900 still reads
// 1:00. At zero it stays at 0:01.
const ClockCase kClockCases[] = {
    {0, false, 6000, L"1:00", 1.0f},
    {250, false, 6000, L"1:00", 1.0f},
    {350, false, 5900, L"1:00", 5900 / 6000.0f},
    {351, false, 5899, L"0:59", 5899 / 6000.0f},
    {6150, false, 100, L"0:02", 100 / 6000.0f},
    {6151, false, 99, L"0:01", 99 / 6000.0f},
    {6250, false, 0, L"0:01", 0.0f},
    {9000, false, 0, L"0:01", 0.0f},
    // With the bonus the game lasts 65 seconds: "1:00" comes back.
    {6249, true, 501, L"0:06", 501 / 6500.0f},
    {600, true, 6150, L"1:00", 6150 / 6500.0f},
};

TEST(TurboClock, TimeLeftLabelAndFractionFollowTheGameTicks) {
    for (const ClockCase& c : kClockCases) {
        TurboUnderTest t(3, c.bonusGranted ? 1 << CBoardLmx3::BOOST_5SEC : 0);
        t.board.mGameTicks = c.gameTicks;
        // No update runs in this test, so the grant is set by hand. The boost alone does not
        // lengthen the time.
        t.board.mBonusTimeGranted = c.bonusGranted;
        EXPECT_EQ(t.board.TimeLeft(), c.timeLeft) << c.gameTicks;
        t.board.UpdateBarLabel();
        EXPECT_EQ(t.board.mTimerLabel->mText, c.label) << c.gameTicks;
        // The rows with no time left carry a fraction of zero, but it is not compared.
        if (c.timeLeft > 0) {
            EXPECT_FLOAT_EQ(t.board.GetLevelPct(), c.fraction) << c.gameTicks;
        }
    }
}

TEST(TurboClock, FiveSecondBoostAddsFiveSecondsAtTheLastUpdate) {
    TurboUnderTest t(3, 1 << CBoardLmx3::BOOST_5SEC);
    ASSERT_TRUE(t.board.mBoostsActive & (1u << CBoardLmx3::BOOST_5SEC));
    t.board.mGameTicks = 6248; // two updates left
    t.board.DoUpdate();
    // The update brings the ticks to 6249, one short of the end, and the grant adds 500: 6750 -
    // 6249 = 501.
    EXPECT_EQ(t.board.TimeLeft(), 501);
    EXPECT_TRUE(t.board.mBonusTimeGranted);
    EXPECT_EQ(t.services.CountSound(SOUND_VOICE_BONUSSECONDS), 1);
    EXPECT_FALSE(t.board.mTimeUp);

    // The same start without the boost: the second update reaches 6250 and nothing extends the
    // game.
    TurboUnderTest plain(3);
    plain.board.mGameTicks = 6248;
    plain.board.DoUpdate();
    plain.board.DoUpdate();
    EXPECT_TRUE(plain.board.mTimeUp) << "without the boost the game ends";
}

TEST(TurboClock, OnlyLiveUpdatesCountTheClock) {
    TurboUnderTest t(3);
    const int before = t.board.mGameTicks;
    t.Updates(10);
    EXPECT_EQ(t.board.mGameTicks, before + 10);

    t.board.Pause(true, false);
    t.Updates(10);
    EXPECT_EQ(t.board.mGameTicks, before + 10) << "paused";
    t.board.Unpause(true);

    // Any number other than -1 serves here as an open dialog. The board finds it through its
    // services, without a call to Pause.
    t.services.mOpenDialog = 23;
    const int updatesBefore = t.board.mUpdateCnt;
    t.Updates(10);
    EXPECT_EQ(t.board.mGameTicks, before + 10) << "under an open dialog";
    EXPECT_EQ(t.board.mUpdateCnt, updatesBefore) << "no game work at all";
    // The cover still fades in under the dialog, so a held board goes on doing its visual work.
    EXPECT_GT(t.board.mPauseOverlayAlpha, 0.3f);
    t.services.mOpenDialog = -1;

    // The hold is counted in updates: five use it up without moving the clock, and the next three
    // all count, which gives 10 + 3.
    t.board.mBoostBusyTicks = 5;
    t.Updates(5);
    EXPECT_EQ(t.board.mGameTicks, before + 10) << "while a boost acts";
    t.Updates(3);
    EXPECT_EQ(t.board.mGameTicks, before + 13);
}

// Pauses are counted, not just flagged: two calls to Pause make 2, the first Unpause leaves 1 and
// the board stays paused, and only the second reaches 0.
TEST(TurboClock, UnpauseKeepsTheClockHeldWhileAnotherPauseIsCounted) {
    TurboUnderTest t(3);
    t.board.Pause(true, false); // a dialog
    t.board.Pause(true, true);  // focus lost
    t.board.Unpause(true);      // focus regained, dialog still open
    EXPECT_TRUE(t.board.mPaused);
    t.board.Unpause(true);
    EXPECT_FALSE(t.board.mPaused);
    EXPECT_EQ(t.board.mPauseCount, 0);
}

TEST(TurboClock, IntroShowsOneMinuteThenGoAndTheSlideHoldsTheClock) {
    ZrTest::RecordingTurboServices services;
    CBoardLmx3 board(services, 5);
    for (int i = 0; i < 300; ++i)
        board.Update();
    // An assertion, because the next two lines index the list.
    ASSERT_EQ(services.mTexts.size(), 2u);
    EXPECT_EQ(services.mTexts[0], L"1:00");
    EXPECT_EQ(services.mTexts[1], L"GO!");
    EXPECT_EQ(board.mShowState, Board::SHOW_SHOWN);
    // About 67 updates of sliding in hold the clock.
    EXPECT_GT(board.mGameTicks, 225);
    // 300 updates less about 67 of sliding leave about 233 ticks. That is still inside the 250
    // free ones, so GO! comes before any time is lost.
    EXPECT_LT(board.mGameTicks, 240);
    // The service hears of every update, those of the slide included.
    EXPECT_EQ(services.mPlayUpdates, 300);
}

} // namespace

namespace {

// A turn of the device puts every gem onto its cell, whatever holds the
// board: nothing, a lightning storm or the iriri explosion.
TEST(TurboFrameStep, ATurnOfTheDevicePutsEveryGemOntoItsCell) {
    enum class Holding { Nothing, Storm, Explosion };
    for (Holding holding : {Holding::Nothing, Holding::Storm, Holding::Explosion}) {
        SCOPED_TRACE(static_cast<int>(holding));
        ZrTest::RecordingTurboServices services;
        Nuzo::CBoardLmx3 board(services, 5);
        board.Update();
        // Without gems still above their cells the later checks would pass with no snap at all.
        ASSERT_LT(board.mBoard[0][0]->mY, 0.0f) << "the deal is still falling in";
        if (holding == Holding::Storm)
            board.mLightningStorms.push_back(
                std::make_unique<LightningStorm>(&board, board.mBoard[7][7], LightningStorm::KIND_STAR));
        if (holding == Holding::Explosion)
            board.mVevarezExplosionActive = true;
        // Only the service's answer changes here; the board notices the turn in its next update.
        services.mLandscape = true;
        board.Update();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                EXPECT_EQ(board.mBoard[row][col]->mX, col * 40.0f);
                // The update after the snap lets the gems fall on from their cells.
                EXPECT_GE(board.mBoard[row][col]->mY, row * 40.0f - 2.0f);
            }
    }
}

TEST(TurboFrameStep, FramesBecomeUpdatesAtFullSpeedAndFewerInTheSlowMotion) {
    ZrTest::RecordingTurboServices services;
    Nuzo::CBoardLmx3 board(services, 5);
    for (int i = 0; i < 100; ++i)
        board.Update();
    EXPECT_EQ(board.mUpdateCnt, 100);
    board.mGameSpeedCurve.SetCurve("b;0,1,0.003333,1,~###    I~### qy|Em   e}###", nullptr);
    board.mGameSpeedCurve.mTimeBased = false;
    for (int i = 0; i < 300; ++i)
        board.Update();
    // The slow motion must cost some updates yet never come near a standstill: 300 frames have to
    // give more than 100 and fewer than 300.
    EXPECT_LT(board.mUpdateCnt, 100 + 300);
    EXPECT_GT(board.mUpdateCnt, 100 + 100);
}

} // namespace

namespace {

using namespace Nuzo;
using ZrTest::TurboUnderTest;

// The gems' spin: a hinted gem turns once round its cels (20 here) and
// rests again; the held gem keeps turning; a gem with a speed of its own
// turns by it twice an update.
TEST(TurboUpdateCycle, AHintedGemTurnsOnceRoundAndTheHeldGemKeepsSpinning) {
    // A spinning gem moves one cel every third update, so 60 updates cover a full round of 20
    // cels. The hint itself already puts the gem on cel 1.
    TurboUnderTest t(3);
    t.board.ShowHint();
    CPieceLmx3* hinted = t.board.mHintedPiece;
    ASSERT_NE(hinted, nullptr);
    EXPECT_EQ(hinted->mAnimFrame, 1);
    std::vector<int> frames;
    for (int update = 0; update < 3 * 20; ++update) {
        t.board.DoUpdate();
        frames.push_back(hinted->mAnimFrame);
    }
    EXPECT_EQ(frames.back(), 0) << "round once and back at the first cel";
    // Ending on cel 0 could also mean the gem never turned; reaching 19 shows it went through the
    // last cel.
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 19);
    t.Updates(30);
    EXPECT_EQ(hinted->mAnimFrame, 0) << "and there it rests";

    CPieceLmx3* held = t.board.mBoard[4][4];
    t.board.mSelectedPiece = held;
    t.Updates(3 * 25);
    // 75 updates make 25 steps, and 25 mod 20 is cel 5: unlike the hinted gem, this one does not
    // stop at cel 0.
    EXPECT_EQ(held->mAnimFrame, 25 % 20) << "every third update, on past the first cel";

    CPieceLmx3* spinning = t.board.mBoard[0][0];
    t.board.mSelectedPiece = nullptr;
    spinning->mAnimSpeed = -1;
    t.board.DoUpdate();
    // Two steps back from cel 0 wrap to 18; the bound leaves one cel of slack.
    EXPECT_GE(spinning->mAnimFrame, 17) << "backwards twice, wrapping past the first cel";
}

// Every game has the same board seed, so the variety has to come from a generator outside the
// deal. If the six backdrops are equally likely, 60 games miss one of them about once in 10,000
// runs.
TEST(TurboUpdateCycle, TheFirstUpdatePicksALateBackdropAndGivesItToTheHub) {
    std::set<int> picked;
    for (int game = 0; game < 60; ++game) {
        ZrTest::RecordingTurboServices services;
        CBoardLmx3 board(services, 3);
        EXPECT_TRUE(board.mWantNewBackdrop);
        board.ShowNow();
        board.DoUpdate();
        // A second update, to show that the request is cleared and the hub is not told twice.
        board.DoUpdate();
        ASSERT_EQ(services.mHubBackdrops.size(), 1u) << "picked once";
        EXPECT_EQ(services.mHubBackdrops[0], board.mBackdropIndex);
        EXPECT_FALSE(board.mWantNewBackdrop);
        picked.insert(board.mBackdropIndex);
    }
    EXPECT_EQ(picked, (std::set<int>{12, 13, 14, 15, 16, 17}));
}

TEST(TurboUpdateCycle, HintDimsItsButtonThroughTheCoolDownAndTimeUpDisablesIt) {
    TurboUnderTest t(3);
    InterfaceButton& hint = *t.board.mHintButton;
    t.board.DoUpdate();
    EXPECT_FLOAT_EQ(hint.mAlpha, 1.0f);
    EXPECT_FALSE(hint.mDisabled);
    t.board.ButtonDepress(1);
    t.board.DoUpdate();
    EXPECT_NEAR(hint.mAlpha, 0.2f, 0.01f);
    EXPECT_TRUE(hint.mDisabled);
    t.Updates(200);
    // The alpha climbs evenly from 0.2 to 1 over 400 updates, so halfway it is 0.2 + 0.8 / 2 =
    // 0.6. The button stays disabled until the climb is complete.
    EXPECT_NEAR(hint.mAlpha, 0.6f, 0.01f);
    EXPECT_TRUE(hint.mDisabled);
    t.Updates(200);
    EXPECT_FLOAT_EQ(hint.mAlpha, 1.0f);
    EXPECT_FALSE(hint.mDisabled);
    // Jumps to the tick where no time is left, with the hint ready again, so only time up can
    // disable the button.
    t.board.mGameTicks = CBoardLmx3::kClockDelay + 6000;
    t.Updates(2);
    ASSERT_TRUE(t.board.mTimeUp);
    EXPECT_TRUE(hint.mDisabled) << "no hint after time up";
}

// The speed factor is static and outlives its board. The inner scope destroys the ending board
// first, so the next one can only get the value that way.
TEST(TurboFrameStep, TheSpeedFactorOfASlowEndIsHandedToTheNextBoard) {
    ZrTest::RecordingTurboServices services;
    {
        CBoardLmx3 ending(services, 5);
        ending.mGameSpeedCurve.SetCurve("b;0,1,0.003333,1,~###    I~### qy|Em   e}###", nullptr);
        // Into the slow motion's dip.
        for (int frame = 0; frame < 300 && CBoardLmx3::aSpeed >= 0.9f; ++frame)
            ending.Update();
    }
    const float handedOn = CBoardLmx3::aSpeed;
    // Shows that the loop stopped in the dip and not at its frame limit.
    EXPECT_LT(handedOn, 0.9f);
    CBoardLmx3 next(services, 6);
    next.Update();
    // Each frame closes a twentieth of the gap to full speed: 0.80 would become 0.81.
    EXPECT_NEAR(CBoardLmx3::aSpeed, handedOn * 0.95f + 0.05f, 1e-6);
    for (int frame = 0; frame < 200; ++frame)
        next.Update();
    // Exactly 1, though easing alone would still leave a tiny gap after 201 frames, so the factor
    // has to snap to full speed once it is close.
    EXPECT_EQ(CBoardLmx3::aSpeed, 1.0f) << "eased back to full speed";
    EXPECT_LT(next.mUpdateCnt, 201) << "the first frames made fewer updates";
}

} // namespace
