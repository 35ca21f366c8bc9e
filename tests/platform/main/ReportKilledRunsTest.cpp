// The real program against the local servers' program, through a proxy that
// holds the game's score reports: a one-minute game is played to its end
// and the program killed at a random moment after it; then the program is
// started and killed again nine times, at random moments of its start and
// of its resent report, the report held each time (in some runs passed on
// to the server, its answer held). Whenever a report reaches the proxy, the
// game's earnings and that report's id are already on disk; after every
// kill they are still there. Last, a start with the reports let through:
// the server has credited the game exactly once, and the program's file
// shows nothing pending.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "tests/platform/main/ReportRuns.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace ZrTest;
using std::chrono::milliseconds;
using Reports = HoldingProxy::Reports;

using ReportKilledRunsTest = ReportRunsTest;

TEST_F(ReportKilledRunsTest, TheGameIsCreditedOnceWhereverItsRunsAreKilled) {
    std::mt19937 random(20260514);   // the same moments on every run of the test
    std::uniform_int_distribution<int> afterSaved(0, 1000), afterStart(0, 3000), afterReport(0, 300);
    std::bernoulli_distribution coin(0.5);
    auto holdReports = [&] { mProxy->SetReports(coin(random) ? Reports::Hold : Reports::PassButHoldAnswer); };
    const Totals before = ServerTotals();
    ASSERT_GE(before.coins, 0);

    // The game, killed at a moment after its earnings reached the file.
    holdReports();
    std::optional<Pending> pending;
    {
        ProgramRun run(mHome.Path(), mWorld / "game.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            kGameLimit,
            [&] {
                pending = PendingOnDisk(mHome);
                return pending && pending->Any();
            },
            kPoll))
            << "the game's earnings never reached the file";
        std::this_thread::sleep_for(milliseconds(afterSaved(random)));
    }
    mProxy->LetHeldGo();
    ASSERT_EQ(FirstProblem(), "");
    ASSERT_FALSE(pending->reportId.empty()) << "the earnings are saved with their report's id";

    // Starts killed at random moments: of the start, or once the resent
    // report is held.
    for (int start = 1; start <= 9; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        holdReports();
        const size_t seen = ReportsSeen();
        {
            ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
            if (coin(random)) {
                std::this_thread::sleep_for(milliseconds(afterStart(random)));
            } else {
                ASSERT_TRUE(ZrTest::WaitUntilWithin(kStartLimit, [&] { return ReportsSeen() > seen; }, kPoll)) << "no report was resent";
                std::this_thread::sleep_for(milliseconds(afterReport(random)));
            }
        }
        mProxy->LetHeldGo();
        ASSERT_EQ(FirstProblem(), "");
        std::optional<Pending> now = PendingOnDisk(mHome);
        ASSERT_TRUE(now.has_value()) << "the cache file is gone or unreadable";
        EXPECT_EQ(now->coins, pending->coins);
        EXPECT_EQ(now->xp, pending->xp);
        EXPECT_EQ(now->reportId, pending->reportId);
    }
    EXPECT_GT(ReportsSeen(), 1u) << "the report was sent again";

    // A start that reaches the server: the game is credited once, and the
    // file shows it settled.
    mProxy->SetReports(Reports::Pass);
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            kStartLimit,
            [&] {
                std::optional<Pending> now = PendingOnDisk(mHome);
                return now && !now->Any() && now->reportId.empty();
            },
            kPoll))
            << "the report was never settled";
    }
    const Totals credited{before.coins + pending->coins, before.xp + pending->xp};
    EXPECT_EQ(ServerTotals(), credited) << "before: " << before.coins << " coins, " << before.xp << " xp; game: "
                                        << pending->coins << " coins, " << pending->xp << " xp";
    EXPECT_FALSE(ProgramLeftFileAside());
    EXPECT_EQ(FirstProblem(), "");
}

} // namespace
