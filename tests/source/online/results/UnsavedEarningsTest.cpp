// A one-minute game whose save fails: its earnings stay in memory, are
// reported when the server can be reached, reach the file at the next save
// that succeeds, and the failure is said once.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/support/SaveFailureCheck.h"

using namespace Nuzo;
using namespace ZrTest;

namespace {

class UnsavedEarningsTest : public ResultsServiceTest {
protected:
    std::string CachePath() const { return mLogDir / "turbo_cache"; }
    std::string Said() const { return "cannot save " + CachePath() + ": "; }
    std::string LogText() const {
        QokLogger::Flush();
        return mLogDir.ReadFile("L1_QokLog.txt");
    }
    std::unique_ptr<TurboCache> OnDisk() const { return LoadTurboCache(CachePath()).cache; }
};

TEST_F(UnsavedEarningsTest, GamesPlayedOfflineWhileSavesFailReachTheFileAtTheNextSaveAndTheServerLater) {
    ErrorCapture errors;
    mSocial->setSession("", 0);
    {
        RefusedWrites readOnly(mLogDir.Path(), RefusedWrites::Way::ReadOnly);
        if (!readOnly.Refusing()) GTEST_SKIP() << readOnly.Why();
        mService->endGame(3000, 25, true, nullptr);
        mService->endGame(1000, 5, true, nullptr);
        mService->save();
        EXPECT_EQ(OnDisk()->mCoinsEarnedLocal, 0) << "the file keeps what it held";
        EXPECT_EQ(CountOf(errors.Text(), Said() + readOnly.Reason()), 1u) << errors.Text();
        EXPECT_EQ(CountOf(LogText(), Said() + readOnly.Reason()), 1u);
    }
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 30) << "kept in memory";
    EXPECT_EQ(mService->Cache().mXpEarnedLocal, 4000);
    const std::string reportId = mService->Cache().mReportId;
    ASSERT_FALSE(reportId.empty());

    mService->save(); // the folder takes writes again
    std::unique_ptr<TurboCache> onDisk = OnDisk();
    EXPECT_EQ(onDisk->mCoinsEarnedLocal, 30);
    EXPECT_EQ(onDisk->mXpEarnedLocal, 4000);
    EXPECT_EQ(onDisk->mReportId, reportId);
    EXPECT_EQ(CountOf(LogText(), CachePath() + " is saved again"), 1u);

    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    mSocial->setSession(kTestToken, kTestExpiry);
    ASSERT_TRUE(RefreshAndWait(false));
    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("coins"), "30");
    EXPECT_EQ(report->Field("report_id"), reportId);
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 30);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
}

TEST_F(UnsavedEarningsTest, AGameWhoseSaveFailsIsReportedWhileTheServerCanBeReached) {
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    ErrorCapture errors;
    RefusedWrites full(mLogDir.Path(), RefusedWrites::Way::Full);
    ASSERT_TRUE(full.Refusing());
    mService->endGame(6000, 40, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("coins"), "40");
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 40);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_EQ(CountOf(errors.Text(), Said() + full.Reason()), 1u) << errors.Text();
}

// The server down and the disk full as the program ends: what is lost is
// said, and only what neither the file nor the server holds: the earlier
// game, whose report failed and logged the player out, is in the file, kept
// for the player's next login; the later one, played logged out, is lost.
TEST_F(UnsavedEarningsTest, EarningsNeitherSavedNorReportedAreSaidLostAsTheGameCloses) {
    Nuzo::ResetSaveFailures();
    mServer.Stop();
    mService->endGame(2000, 25, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(OnDisk()->mHeldReports.count(static_cast<int64_t>(kPlayer)), 1u) << "the first game is in the file";
    ASSERT_EQ(OnDisk()->mHeldReports.find(static_cast<int64_t>(kPlayer))->second.coins, 25);
    ErrorCapture errors;
    {
        RefusedWrites full(mLogDir.Path(), RefusedWrites::Way::Full);
        ASSERT_TRUE(full.Refusing());
        mService->endGame(50050, 400, true, nullptr);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CountOf(errors.Text(), "wait in memory"), 1u) << "a later save could still take them";
        Nuzo::BeginLastSaves();
        mService->save();
        Nuzo::SayWhatIsLost();
    }
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 400);
    const std::string lost = CachePath() + " could not be saved (";
    EXPECT_EQ(CountOf(errors.Text(), lost), 1u) << errors.Text();
    EXPECT_EQ(CountOf(errors.Text(), "and the game is closing; lost: 400 coins and 50,050 experience points earned "
                                     "in Turbo games and not yet on the server\n"),
              1u)
        << errors.Text();
    Nuzo::ResetSaveFailures();
}

} // namespace
