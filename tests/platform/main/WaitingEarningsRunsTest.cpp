// The real program against the local servers' program: earnings that wait on
// the device for the server are paid once, whatever the device's clock said
// while they waited, and whichever copy of a home logs in first.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "source/online/cache/TurboCacheFile.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/platform/main/ReportRuns.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace ZrTest;
using Reports = HoldingProxy::Reports;
using Environment = std::vector<std::pair<std::string, std::string>>;

using WaitingEarningsRunsTest = ReportRunsTest;

constexpr int64_t kAccount = 1001, kOtherAccount = 1002;
constexpr const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";

// The program's clock moved by the offset ("+400d"); its timers keep the
// real monotonic clock.
Environment ClockMoved(const std::string& offset) {
    return {{"LD_PRELOAD", kFakeTimeLibrary}, {"FAKETIME", offset}, {"DONT_FAKE_MONOTONIC", "1"}};
}

// The account logged in and nothing of it, nor of the device, left waiting.
bool SettledFor(const Nuzo::TurboCache& cache, int64_t account) {
    const auto held = cache.mHeldReports.equal_range(account);
    return cache.mLocalUser->mUID == account && held.first == held.second && cache.mHeldReports.count(0) == 0 &&
           cache.mReportId.empty() && cache.mCoinsEarnedLocal == 0 && cache.mXpEarnedLocal == 0;
}

// A start that logs in and stays until what waits for the account has
// settled.
void StartAndSettle(const TempDir& home, const std::string& script, const std::string& server, int64_t account,
                    const Environment& environment = {}) {
    ProgramRun run(home.Path(), script, server, environment);
    ASSERT_TRUE(WaitForFileOf(home, kStartLimit, [&](const Nuzo::TurboCache& cache) { return SettledFor(cache, account); }))
        << "what waited on the device for " << account << " never settled";
}

// The whole Documents folder copied as a person backs it up.
void CopyHome(const TempDir& from, const TempDir& to) {
    ChildSetup setup;
    setup.args = {"/bin/cp", "-a", from.Path() + "/.", to.Path()};
    ChildProgram copy(setup);
    const ChildEnd end = copy.Wait();
    ASSERT_EQ(end.exitCode, 0) << end.Describe() << " " << end.err;
}

// A report held for the account (its answer never came before it logged
// out) and the device's earnings, played while no one was logged in, wait
// on the device. A start writes them to the file and sends the first, which
// the proxy holds, until the run is killed; the next start pays. Once the
// writing start's clock is the real one and the paying start's 400 days
// ahead; once the writing start's is 400 days behind and the paying start's
// the real one. Each is paid once: a device's clock never ends what waits
// for the server.
TEST_F(WaitingEarningsRunsTest, EarningsWaitingOnTheDeviceArePaidOnceWhateverItsClockSays) {
    if (kAddressSanitizer) GTEST_SKIP() << "libfaketime hangs a program built with AddressSanitizer at its start";
    if (!std::filesystem::exists(kFakeTimeLibrary))
        GTEST_SKIP() << kFakeTimeLibrary << " is missing: install faketime (scripts/install-deps.sh)";
    struct Case {
        const char* name;
        const char* heldId;
        Environment writtenAt;   // the clock of the start whose report is held
        Environment paidAt;      // the clock of the start that pays
    } cases[] = {{"paid 400 days ahead", "held-report-ahead", {}, ClockMoved("+400d")},
                 {"written 400 days behind", "held-report-behind", ClockMoved("-400d"), {}}};
    TempDir homes[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TempDir& home = homes[i];
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(PlantLoggedInPlayer(home.Path(), mWorld / "no-cache", kToken));
        ASSERT_NO_FATAL_FAILURE(PlantHeldReport(home, kAccount, c.heldId, 300, 40000));
        ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(home, 20, 5000));
        ReportsComeFrom(home);
        const Totals before = ServerTotals();
        ASSERT_GE(before.coins, 0);
        const size_t reportsBefore = ReportsSeen();
        mProxy->SetReports(Reports::Hold);
        {
            // The file is written before the report leaves; the run is
            // killed with it out.
            ProgramRun run(home.Path(), mWorld / "start.txt", mProxy->BaseUrl(), c.writtenAt);
            ASSERT_TRUE(WaitUntilWithin(kStartLimit, [&] { return ReportsSeen() > reportsBefore; }, kPoll))
                << "the start never sent a report";
        }
        mProxy->LetHeldGo();
        mProxy->SetReports(Reports::Pass);
        ASSERT_NO_FATAL_FAILURE(StartAndSettle(home, mWorld / "start.txt", mProxy->BaseUrl(), kAccount, c.paidAt));
        EXPECT_EQ(ServerTotals(), (Totals{before.coins + 320, before.xp + 45000})) << "each paid once";
        EXPECT_EQ(FirstProblem(), "");
    }
}

// Copies of a home (a backup restored on a second device) in which a report
// waits for another account, which logged out before its answer came. Each
// copy plays a game of its own, its report held; then on each copy both
// accounts log in, the first copy first and then the other way round (on a
// second, fresh game server). Every game is paid once: each copy's to the
// account that played it, and the copies' shared report once.
TEST_F(WaitingEarningsRunsTest, CopiesOfAHomeEachPayTheirGameAndTheSharedReportOnce) {
    const std::string freshWorld = mWorld.ReadFile("world.json");
    ASSERT_NO_FATAL_FAILURE(PlantHeldReport(mHome, kOtherAccount, "shared-report", 300, 40000));
    TempDir copies[2];
    Totals games[2];
    mProxy->SetReports(Reports::Hold);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(CopyHome(mHome, copies[i]));
        ReportsComeFrom(copies[i]);
        {
            ProgramRun run(copies[i].Path(), mWorld / "game.txt", mProxy->BaseUrl());
            ASSERT_TRUE(WaitForFileOf(copies[i], kGameLimit, [&](const Nuzo::TurboCache& cache) {
                if (cache.mReportUid != kAccount || cache.mCoinsEarnedLocal <= 0) return false;
                games[i] = {cache.mCoinsEarnedLocal, cache.mXpEarnedLocal};
                return true;
            })) << "copy " << i << "'s game never reached its file";
        }
        mProxy->LetHeldGo();
    }
    ReportsComeFrom(mHome);
    EXPECT_EQ(FirstProblem(), "");

    struct Order {
        const char* name;
        int first;
    } orders[] = {{"the first copy first", 0}, {"the second copy first", 1}};
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        // Each order on a game server that has seen none of it, and on
        // copies of the copies as they were after their games.
        TempDir world;
        world.WriteFile("world.json", freshWorld);
        FakeServersProcess servers{ZR_FAKE_SERVERS_PROGRAM};
        const std::string server = servers.Start(world / "world.json");
        ASSERT_FALSE(server.empty());
        const Totals before = TotalsAt(server, kPlayer, kLookToken);
        const Totals otherBefore = TotalsAt(server, kOtherPlayer, kOtherLookToken);
        ASSERT_GE(before.coins, 0);
        ASSERT_GE(otherBefore.coins, 0);
        for (int i : {order.first, 1 - order.first}) {
            TempDir home;
            ASSERT_NO_FATAL_FAILURE(CopyHome(copies[i], home));
            ASSERT_NO_FATAL_FAILURE(StartAndSettle(home, mWorld / "start.txt", server, kAccount));
            ASSERT_NO_FATAL_FAILURE(PlantSession(home.Path(), kOtherToken));
            ASSERT_NO_FATAL_FAILURE(StartAndSettle(home, mWorld / "start.txt", server, kOtherAccount));
        }
        EXPECT_EQ(TotalsAt(server, kPlayer, kLookToken),
                  (Totals{before.coins + games[0].coins + games[1].coins, before.xp + games[0].xp + games[1].xp}));
        EXPECT_EQ(TotalsAt(server, kOtherPlayer, kOtherLookToken), (Totals{otherBefore.coins + 300, otherBefore.xp + 40000}));
    }
}

} // namespace
