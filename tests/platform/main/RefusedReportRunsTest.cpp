// The real program against the local servers' program, through a proxy that
// refuses one score report every time it arrives: the report waits on the
// device, and the account it waits for still plays online and is paid, as
// are the device's earnings behind it, until the server takes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/main/ReportRuns.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace ZrTest;
using Refusal = HoldingProxy::Refusal;

class RefusedReportRunsTest : public ReportRunsTest {
protected:
    // The ids of the reports that arrived since the first `from`, but for
    // the last login's game's, which a start sends again.
    std::vector<std::string> NewIds(size_t from, const std::string& lastGame) {
        std::vector<std::string> ids;
        const std::vector<std::string> all = ReportIds();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i] != lastGame) ids.push_back(all[i]);
        return ids;
    }
};

constexpr int64_t kPlayerAccount = 1001;
constexpr const char* kRefusedId = "refused-report";
constexpr int32_t kRefusedCoins = 300;
constexpr int64_t kRefusedXp = 40000;

// The refused report, and nothing else, held on the device: for the
// account, with its id and sum, marked for the later logins.
bool OnlyTheRefusedReportHeld(const Nuzo::TurboCache& cache) {
    if (cache.mHeldReports.size() != 1) return false;
    const auto& [uid, held] = *cache.mHeldReports.begin();
    return uid == kPlayerAccount && held.reportId == kRefusedId && held.coins == kRefusedCoins && held.xp == kRefusedXp &&
           held.refused;
}

// The account logged in, with nothing pending.
bool LoggedInWithNothingPending(const Nuzo::TurboCache& cache) {
    return cache.mLocalUser->mUID == kPlayerAccount && cache.mReportId.empty() && cache.mCoinsEarnedLocal == 0 &&
           cache.mXpEarnedLocal == 0;
}

Totals Plus(const Totals& totals, int64_t coins, int64_t xp) { return {totals.coins + coins, totals.xp + xp}; }

// A report held for the account since an earlier login is refused by the
// server at three logins, each in another form: each login stays logged in,
// and its game is paid. Two reports of the device's earnings, played while no
// one was logged in, then go at the next login, before the refused one. Once
// the server takes it, the refused report is paid, once.
TEST_F(RefusedReportRunsTest, ARefusedReportLogsNoOneOutHoldsNothingBackAndIsPaidOnceTaken) {
    ASSERT_NO_FATAL_FAILURE(PlantHeldReport(mHome, kPlayerAccount, kRefusedId, kRefusedCoins, kRefusedXp));
    Totals paid = ServerTotals();
    ASSERT_GE(paid.coins, 0);

    const struct {
        const char* name;
        Refusal how;
    } forms[] = {{"status 500", Refusal::ServerFault},
                 {"a body that is no reply", Refusal::UnreadableBody},
                 {"an error reply", Refusal::ErrorReply}};
    // A game's answer is not written to the file at once: the next start
    // sends its report again, under its id, and the server credits it once.
    std::string lastGame;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        mProxy->RefuseReport(kRefusedId, form.how);
        const size_t reportsBefore = ReportsSeen();
        {
            ProgramRun run(mHome.Path(), mWorld / "game.txt", mProxy->BaseUrl());
            // The game's report left after the game was written to the file.
            ASSERT_TRUE(WaitUntilWithin(kGameLimit, [&] { return NewIds(reportsBefore, lastGame).size() >= 2; }, kPoll))
                << "no game was reported at this login";
            std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(mHome);
            ASSERT_NE(cache, nullptr);
            const auto& game = cache->mCurrentGame;
            ASSERT_TRUE(game && game->mLifeCycle == Nuzo::GAME_COMPLETED && game->mAccount == kPlayerAccount)
                << "the game was played logged out";
            EXPECT_EQ(cache->mLocalUser->mUID, kPlayerAccount);
            EXPECT_TRUE(OnlyTheRefusedReportHeld(*cache));
            paid = Plus(paid, game->mCoins, game->mScore);
            EXPECT_TRUE(WaitUntilWithin(kStartLimit, [&] { return ServerTotals() == paid; }, kPoll))
                << "the game was never paid";
        }
        const std::vector<std::string> ids = NewIds(reportsBefore, lastGame);
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(ids[0], kRefusedId) << "refused once, at the login";
        lastGame = ids[1];
        EXPECT_EQ(ServerTotals(), paid) << "the refused report is not paid";
    }

    // The device's earnings of two games, played while no one was logged in.
    ASSERT_NO_FATAL_FAILURE(PlantHeldReport(mHome, 0, "device-game-1", 400, 34700));
    ASSERT_NO_FATAL_FAILURE(PlantHeldReport(mHome, 0, "device-game-2", 400, 34700));
    size_t reportsBefore = ReportsSeen();
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kStartLimit, [&](const Nuzo::TurboCache& cache) {
            return NewIds(reportsBefore, lastGame).size() >= 3 && LoggedInWithNothingPending(cache) &&
                   OnlyTheRefusedReportHeld(cache);
        })) << "the device's earnings never went while the refused report waited";
    }
    EXPECT_EQ(NewIds(reportsBefore, lastGame), (std::vector<std::string>{"device-game-1", "device-game-2", kRefusedId}))
        << "the refused report goes last";
    paid = Plus(paid, 800, 69400);
    EXPECT_TRUE(WaitUntilWithin(kStartLimit, [&] { return ServerTotals() == paid; }, kPoll))
        << "the device's earnings were not paid once";

    // The server takes it now.
    mProxy->RefuseReport("", Refusal::ServerFault);
    reportsBefore = ReportsSeen();
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kStartLimit, [](const Nuzo::TurboCache& cache) {
            return cache.mLocalUser->mUID == kPlayerAccount && Settled(cache);
        })) << "the refused report never settled once taken";
    }
    EXPECT_EQ(NewIds(reportsBefore, ""), (std::vector<std::string>{kRefusedId})) << "it went once";
    EXPECT_EQ(ServerTotals(), Plus(paid, kRefusedCoins, kRefusedXp)) << "paid once";
    EXPECT_EQ(FirstProblem(), "");
}

} // namespace
