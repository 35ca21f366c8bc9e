#include "tests/platform/main/ReportRuns.h"

#include <filesystem>

#include "source/online/cache/TurboCacheFile.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

// The one-minute mode's way in: TURBO on the main menu (the login starts,
// and the first synchronisation leads to the hub).
constexpr const char* kIntoTheHub = "250 touch began 160 384\n252 touch ended 160 384\n";

} // namespace

// Then PLAY on the hub and PLAY on the boost menu (the same place on both;
// the boost menu comes only when the boost shop is open), tried again in
// case the hub came late; touches there after the game has begun fall
// below the board. Then two swaps of the board dealt from seed 7, each
// making a row of three, tried again a few times so that the game scores
// however late it began; the game then runs to its end.
std::string TwoSwapGameScript() {
    std::string script = kIntoTheHub;
    for (int step = 450; step <= 1050; step += 200) {
        script += std::to_string(step) + " touch began 145 412\n" + std::to_string(step + 2) + " touch ended 145 412\n";
    }
    for (int step = 1500; step <= 3500; step += 1000) {
        for (const auto& [from, to] : {std::pair{"180 145", "220 145"}, std::pair{"20 225", "60 225"}}) {
            script += std::to_string(step) + " touch began " + from + "\n" + std::to_string(step + 2) + " touch moved " +
                      to + "\n" + std::to_string(step + 4) + " touch ended " + to + "\n";
            step += 100;
        }
    }
    // Runs until killed.
    return script + "10000000 end\n";
}

std::string StartScript() { return std::string(kIntoTheHub) + "10000000 end\n"; }

namespace {

ChildSetup RunSetup(const std::string& home, const std::string& script, const std::string& server,
                    const std::vector<std::pair<std::string, std::string>>& environment) {
    ChildSetup setup;
    setup.environment = environment;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--script", script, "--board-seed", "7"};
    if (!server.empty()) setup.args.insert(setup.args.end(), {"--online-server", server});
    setup.out = ChildStream::DevNull;
    setup.err = ChildStream::DevNull;
    return setup;
}

} // namespace

ProgramRun::ProgramRun(const std::string& home, const std::string& script, const std::string& server,
                       const std::vector<std::pair<std::string, std::string>>& environment)
    : mProgram(RunSetup(home, script, server, environment)) {}

std::unique_ptr<Nuzo::TurboCache> CacheOnDisk(const TempDir& home) {
    return Nuzo::ReadTurboCacheBytes(home.ReadFile("turbo_cache"));
}

std::optional<Pending> PendingOnDisk(const TempDir& home) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
    if (!cache) return std::nullopt;
    return Pending{cache->mCoinsEarnedLocal, cache->mXpEarnedLocal, cache->mReportId};
}

void PlantDeviceEarnings(const TempDir& home, int32_t coins, int64_t xp) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
    ASSERT_NE(cache, nullptr);
    cache->mCoinsEarnedLocal = coins;
    cache->mXpEarnedLocal = xp;
    ASSERT_TRUE(Nuzo::SaveTurboCache(*cache, home / "turbo_cache"));
}

void PlantHeldReport(const TempDir& home, int64_t uid, const std::string& reportId, int32_t coins, int64_t xp) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
    ASSERT_NE(cache, nullptr);
    Nuzo::TurboCache::HeldReport held;
    held.reportId = reportId;
    held.coins = coins;
    held.xp = xp;
    cache->mHeldReports.emplace(uid, held);
    ASSERT_TRUE(Nuzo::SaveTurboCache(*cache, home / "turbo_cache"));
}

void ReportRunsTest::SetUp() {
    Nuzo::Json tokens = Nuzo::Json::object();
    for (const char* token : {kToken, kTokenAgain, kLookToken, kSecondHomeToken}) tokens[token] = std::stoull(kPlayer);
    for (const char* token : {kOtherToken, kOtherLookToken}) tokens[token] = std::stoull(kOtherPlayer);
    mWorld.WriteFile("world.json", Nuzo::Json{{"tokens", tokens}, {"players", Players()}}.dump());
    mServer = mServers.Start(mWorld / "world.json");
    ASSERT_FALSE(mServer.empty());
    mProxy = std::make_unique<HoldingProxy>(mServer);
    ASSERT_TRUE(mProxy->Start());
    mProxy->OnReport([this](const SeenReport& report) { CheckDiskAgainst(report); });
    mWorld.WriteFile("game.txt", TwoSwapGameScript());
    mWorld.WriteFile("start.txt", StartScript());
    // A player who has seen the one-minute mode's first pages and logged in
    // before (the session the servers know), with no rare gem due for a
    // long while (the hub's PLAY then leads to the boost menu or the game).
    PlantLoggedInPlayer(mHome.Path(), mWorld / "no-cache", kToken);
}


bool WaitForFileOf(const TempDir& home, std::chrono::seconds limit,
                   const std::function<bool(const Nuzo::TurboCache&)>& done) {
    return WaitUntilWithin(
        limit,
        [&] {
            std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
            return cache && done(*cache);
        },
        kPoll);
}

bool ReportRunsTest::WaitForFile(std::chrono::seconds limit, const std::function<bool(const Nuzo::TurboCache&)>& done) {
    return WaitForFileOf(mHome, limit, done);
}

bool ReportRunsTest::Settled(const Nuzo::TurboCache& cache) {
    return cache.mHeldReports.empty() && cache.mReportId.empty() && cache.mCoinsEarnedLocal == 0 &&
           cache.mXpEarnedLocal == 0;
}

void ReportRunsTest::FirstPlayerLogsInAgainAndSettles() {
    ASSERT_NO_FATAL_FAILURE(PlantSession(mHome.Path(), kTokenAgain));
    ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
    ASSERT_TRUE(WaitForFile(kStartLimit, [](const Nuzo::TurboCache& cache) {
        return cache.mLocalUser->mUID == std::stoll(kPlayer) && Settled(cache);
    })) << "what was pending for the player never settled";
}

void ReportRunsTest::ReportsComeFrom(const TempDir& home) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReportingHome = &home;
}

void ReportRunsTest::CheckDiskAgainst(const SeenReport& report) {
    const TempDir* home = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        home = mReportingHome;
    }
    std::optional<Pending> disk = PendingOnDisk(*home);
    std::string problem;
    if (!disk) {
        problem = "no readable cache file";
    } else if (disk->reportId != report.reportId || std::to_string(disk->coins) != report.coins ||
               std::to_string(disk->xp - std::stoll(report.newScore)) != report.xp) {
        problem = "the file holds id " + disk->reportId + ", coins " + std::to_string(disk->coins) + ", xp " +
                  std::to_string(disk->xp);
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mReports.push_back(report.reportId);
    if (!problem.empty())
        mProblems.push_back("report " + report.reportId + " (coins " + report.coins + ", xp " + report.xp +
                            ", score " + report.newScore + ") left before its game was saved: " + problem);
}

Totals TotalsAt(const std::string& server, const char* player, const char* token) {
    Totals totals;
    std::optional<Nuzo::Json> coins = AskGameServer(server, player, token, "get_coins");
    std::optional<Nuzo::Json> book = AskGameServer(server, player, token, "get_scrapbook");
    if (coins) totals.coins = Nuzo::JsonInt64(Nuzo::JsonMember(*coins, "coins"), -1);
    if (book) totals.xp = Nuzo::JsonInt64(Nuzo::JsonPath(*book, "scrapbook.xp"), -1);
    return totals;
}

Totals ReportRunsTest::ServerTotals(const char* player, const char* token) const {
    return TotalsAt(mServer, player, token);
}

std::string ReportRunsTest::FirstProblem() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mProblems.empty() ? std::string() : mProblems.front();
}

size_t ReportRunsTest::ReportsSeen() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReports.size();
}

std::vector<std::string> ReportRunsTest::ReportIds() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReports;
}

bool ReportRunsTest::ProgramLeftFileAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(mHome.Path()))
        if (entry.path().filename().string().starts_with("turbo_cache.unreadable-")) return true;
    return false;
}

} // namespace ZrTest
