// The end of a game: specials left on the board go off one by one, coin gems
// are collected, the multiplier is cashed in for coins, and the statistics
// line carries what happened.

#include "source/turbo/TurboTimerLabel.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::TurboUnderTest;

// Each row is the one above shifted by one, so cell (row, col) holds 4 + (row + col) % 3 and no
// two neighbours are equal. Nothing matches at the start, and FindMove finds no move on the same
// grid in the falling tests, so a change in score comes from what a test adds.
const ZrTest::TurboRows kQuiet = {"45645645", "56456456", "64564564", "45645645",
                                  "56456456", "64564564", "45645645", "56456456"};

// A quiet board whose clock has one update left.
void AtTheLastUpdate(TurboUnderTest& t) {
    ZrTest::SetTurboGrid(t.board, kQuiet);
    // One short of the full 6000 counted updates: the next DoUpdate brings time up, and mStats[3]
    // then reads 6000.
    t.board.mGameTicks = CBoardLmx3::kClockDelay + 5999;
}

// Frame steps until the game has been reported; the line's fields.
using ZrTest::Fields;
std::vector<std::string> FinishWith(TurboUnderTest& t, int points, int multiplier) {
    t.board.mPoints = points;
    t.board.mPointMultiplier = multiplier;
    // The frame limit keeps a game that is never reported from hanging the test. Without exactly
    // one report the result is empty, so the callers' check for 22 fields fails before they index
    // into it.
    for (int frame = 0; frame < 3000 && t.services.mOnline.mEndCalls.empty(); ++frame)
        t.board.Update();
    if (t.services.mOnline.mEndCalls.size() != 1)
        return {};
    return Fields(t.services.mOnline.mEndCalls[0].stats);
}


TEST(TurboEnd, SpecialsLeftAtTimeUpGoOffOneByOne) {
    TurboUnderTest t;
    AtTheLastUpdate(t);
    t.board.Flamify(t.board.mBoard[2][2]);
    t.board.Flamify(t.board.mBoard[5][6]);
    t.board.mBoard[2][2]->mSpecialDelay = t.board.mBoard[5][6]->mSpecialDelay = 0;
    t.board.DoUpdate();
    ASSERT_TRUE(t.board.mTimeUp);
    // The timers are handed out in board order, 25 updates apart: row 2 gets 175 and row 5 gets
    // 200. The steps below follow them: 174 + 1 updates set off the first flame, 25 more the
    // second.
    EXPECT_EQ(t.board.mBoard[2][2]->mDetonateTimer, 175);
    EXPECT_EQ(t.board.mBoard[5][6]->mDetonateTimer, 200);
    EXPECT_EQ(t.board.mEndSpecialCount, 2);
    EXPECT_EQ(t.board.mStats[3], 6000);
    EXPECT_EQ(t.services.mTexts.back(), L"TIME UP!");
    EXPECT_EQ(t.board.mTimerLabel->mText, L"last hurrah");
    const int scoreAtTimeUp = t.board.mPoints;
    t.Updates(174);
    EXPECT_NE(t.board.mBoard[2][2], nullptr);
    t.Updates(1);
    EXPECT_EQ(t.board.mStats[18], 0);
    EXPECT_GT(t.board.mPoints, scoreAtTimeUp) << "the first flame went off and scored its blast";
    EXPECT_EQ(t.services.CountSound(SOUND_BOMB_EXPLODE), 1);
    t.Updates(25);
    EXPECT_EQ(t.services.CountSound(SOUND_BOMB_EXPLODE), 2);
}

TEST(TurboEnd, TheMultiplierIsCashedInForCoinsAndTheLineTellsIt) {
    TurboUnderTest t;
    AtTheLastUpdate(t);
    const std::vector<std::string> fields = FinishWith(t, 5000, 3);
    ASSERT_EQ(fields.size(), 22u);
    // Three multiplier steps pay 300 coins, 100 a step, and field 12 shows the multiplier used up.
    EXPECT_EQ(t.board.mCoinsEarned, 300);
    EXPECT_EQ(t.services.mOnline.mEndCalls[0].coins, 300);
    EXPECT_EQ(fields[11], "3") << "multiplier at time up";
    EXPECT_EQ(fields[12], "0") << "multiplier at the report";
    EXPECT_EQ(fields[16], "300");
    EXPECT_EQ(fields[17], "800") << "the service's balance and the coins earned";
    // The test service starts with a balance of 500. The board's own balance gets there too, which
    // needs the flights finished before the report.
    EXPECT_EQ(t.board.mCoinBalance, 500 + 300) << "every coin flight landed";
}

TEST(TurboEnd, NoCashInBelowAThousandPoints) {
    TurboUnderTest t;
    AtTheLastUpdate(t);
    // Just under the thousand: nothing is paid and the multiplier of 3 survives to the report.
    const std::vector<std::string> fields = FinishWith(t, 995, 3);
    ASSERT_EQ(fields.size(), 22u);
    EXPECT_EQ(t.board.mCoinsEarned, 0);
    EXPECT_EQ(fields[12], "3");
}

TEST(TurboEnd, CoinGemsLeftOnTheBoardAreCollectedWithoutPoints) {
    TurboUnderTest t;
    AtTheLastUpdate(t);
    CPieceLmx3* coin = t.board.mBoard[3][3];
    coin->SetFlag(CPieceLmx3::FLAG_COIN, true);
    coin->mValueIndex = 3;
    t.board.DoUpdate();
    ASSERT_TRUE(t.board.mTimeUp);
    EXPECT_EQ(t.board.mEndTimer, 189) << "the first coin waits until the timer is down to 20";
    // From 189 down to 20 is 169 updates, so 170 goes just past the first collection. The gem
    // itself stays and loses only its flag, which is why the pointer can still be read below.
    t.Updates(170);
    EXPECT_EQ(t.board.mCoinsEarned, 100);
    EXPECT_FALSE(coin->IsFlagSet(CPieceLmx3::FLAG_COIN));
    EXPECT_EQ(t.board.mPoints, 0);
    // The coins count as earned while their flight is still under way.
    EXPECT_EQ(t.board.mCoinFlies.size(), 1u);
}

TEST(TurboEnd, AbandonedAndFinishedGamesReportOnceEach) {
    TurboUnderTest t;
    AtTheLastUpdate(t);
    // Runs on past the report, unlike FinishWith, so that a second one would be seen.
    for (int frame = 0; frame < 3000; ++frame)
        t.board.Update();
    EXPECT_EQ(t.services.mOnline.mEndCalls.size(), 1u) << "the finished game reports once";
    EXPECT_EQ(t.services.mGameOvers.size(), 1u);
    EXPECT_EQ(t.board.mGameEnded, 1);
    t.board.MouseDown(20, 20, 1);
    EXPECT_FALSE(t.board.mMouseDown) << "a reported game takes no touches";
}

} // namespace
