#pragma once
// The real program against the local servers' program, through a proxy that
// can hold or cut the game's score reports and boost activations: the
// players, scripts and looks at the program's online cache file that the
// report-run tests share.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "source/online/cache/TurboCache.h"
#include "source/online/json/JsonRead.h"
#include "tests/platform/main/HoldingProxy.h"
#include "tests/source/online/FakeServersProcess.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"

namespace ZrTest {

inline constexpr const char* kPlayer = "1001";   // the local servers' default player
inline constexpr const char* kToken = "EAAlocal+1001/killed-runs";
// A second account of the local servers, logging in on the same device.
inline constexpr const char* kOtherPlayer = "1002";
inline constexpr const char* kOtherToken = "EAAlocal+1002/killed-runs";
// A logout ends its session at the servers: the first player's next one,
// and the sessions through which the test reads each player's totals.
inline constexpr const char* kTokenAgain = "EAAlocal+1001/killed-runs-again";
inline constexpr const char* kLookToken = "EAAlocal+1001/test-looks";
inline constexpr const char* kOtherLookToken = "EAAlocal+1002/test-looks";
// The first player's session on another device.
inline constexpr const char* kSecondHomeToken = "EAAlocal+1001/second-home";

// How often the test looks at the program's file or the proxy while it waits.
inline constexpr std::chrono::milliseconds kPoll(5);
// Limits only a hang reaches: a game takes a minute of the program's clock
// (under a minute of a busy sanitizer build's wall clock), a start a few
// seconds.
inline constexpr std::chrono::seconds kGameLimit(600), kStartLimit(180);

// A one-minute game of two swaps on the board dealt from seed 7, played to
// its end, the program then running until killed.
std::string TwoSwapGameScript();
// A start that logs in (and so sends what is pending) and stays.
std::string StartScript();

// One run of the program, headless, on a script: killed (SIGKILL) when the
// object goes. Without a server it is offline. The environment is set in
// the program's over the test's own.
class ProgramRun {
public:
    ProgramRun(const std::string& home, const std::string& script, const std::string& server,
               const std::vector<std::pair<std::string, std::string>>& environment = {});

private:
    ChildProgram mProgram;
};

// What the program's online cache file holds that waits for the server.
struct Pending {
    int32_t coins = 0;
    int64_t xp = 0;
    std::string reportId;
    bool Any() const { return coins > 0 || xp > 0; }
};

// None when the file is missing or not a cache (a file is replaced whole:
// a read sees the old or the new one).
std::unique_ptr<Nuzo::TurboCache> CacheOnDisk(const TempDir& home);
std::optional<Pending> PendingOnDisk(const TempDir& home);
// The state of the file in HOME the test waits for; false at the limit.
bool WaitForFileOf(const TempDir& home, std::chrono::seconds limit,
                   const std::function<bool(const Nuzo::TurboCache&)>& done);
// Earnings played on the device while no one was logged in, for the next
// login.
void PlantDeviceEarnings(const TempDir& home, int32_t coins, int64_t xp);
// A report held on the device for the account under its id, as one whose
// account logged out before its answer came.
void PlantHeldReport(const TempDir& home, int64_t uid, const std::string& reportId, int32_t coins, int64_t xp);

// A player's totals at the game server; -1 where they could not be had.
struct Totals {
    int64_t coins = -1;
    int64_t xp = -1;
    bool operator==(const Totals&) const = default;
};
// A failed comparison names the figures.
inline void PrintTo(const Totals& totals, std::ostream* out) {
    *out << "{coins " << totals.coins << ", xp " << totals.xp << "}";
}
// The player's totals at the game server of that base URL.
Totals TotalsAt(const std::string& server, const char* player, const char* token);

class ReportRunsTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The world's players beyond the defaults, as the servers' state file
    // has them.
    virtual Nuzo::Json Players() const { return Nuzo::Json::array(); }

    // The state of the program's file the test waits for; false at the limit.
    bool WaitForFile(std::chrono::seconds limit, const std::function<bool(const Nuzo::TurboCache&)>& done);
    // The cache file shows nothing pending and nothing held.
    static bool Settled(const Nuzo::TurboCache& cache);
    // The first player logs in here again, with a new session (the last
    // ended at a logout), and what is pending and held for it settles.
    void FirstPlayerLogsInAgainAndSettles();

    Totals ServerTotals(const char* player = kPlayer, const char* token = kLookToken) const;
    // The first report that left before its game was on disk, if any.
    std::string FirstProblem();
    size_t ReportsSeen();
    // The report ids the proxy saw, in order.
    std::vector<std::string> ReportIds();
    bool ProgramLeftFileAside() const;

    // The device whose reports the proxy checks against its file from now
    // on (mHome until told).
    void ReportsComeFrom(const TempDir& home);

    TempDir mWorld;
    TempDir mHome;
    FakeServersProcess mServers{ZR_FAKE_SERVERS_PROGRAM};
    std::string mServer;
    std::unique_ptr<HoldingProxy> mProxy;

private:
    // On the proxy's thread, as a report arrives: the file must already
    // hold what the report carries, under its id.
    void CheckDiskAgainst(const SeenReport& report);

    std::mutex mMutex;
    const TempDir* mReportingHome = &mHome;
    std::vector<std::string> mReports;
    std::vector<std::string> mProblems;
};

} // namespace ZrTest
