// The real program in the coin store against the local servers: a finger
// held on a BUY row while the store's products load again. The hub's ADD
// COINS asks the game server for the balance and then the store for its
// products; the balance's answer is held back until the finger is down on
// BUY, so the rows are rebuilt under it. Whatever the timing (how soon the
// press follows ADD COINS, how far into it the answer goes, how long it is
// held with 1-point moves), the program runs to its end without a crash
// (under the sanitizers too, in that tree) and the press buys nothing: its
// row is gone, and a tap that ends before the reload finds the store still
// busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "source/online/OnlineBuildConfig.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

constexpr const char* kToken = "EAAlocal+1001/store-probe";
constexpr uint64_t kPlayer = 1001; // the local servers' default player

// Where and when the player touches, in the upright 320 x 480 screen: TURBO
// on the main menu, ADD COINS on the hub, the 100-coin BUY in the store
// (while the store still slides in, the 550-coin one passes under it).
constexpr int kTurboX = 160, kTurboY = 384, kTurboStep = 800;
constexpr int kAddCoinsX = 40, kAddCoinsY = 334, kAddCoinsStep = 1500;
constexpr int kBuyX = 60, kBuyY = 204;

struct Timing {
    int pressAfter; // steps from ADD COINS to the press
    int answerAt;   // steps into the press at which the balance's answer goes
    int hold;       // steps the finger stays down
};

// The press comes soon or late after ADD COINS, the answer early or late in
// it, the finger stays 40 to 640 steps.
const Timing kTimings[] = {
    {30, 2, 40},   {30, 2, 120},  {30, 10, 240}, {30, 30, 640},  {60, 2, 80},
    {60, 20, 320}, {100, 2, 200}, {100, 40, 640}, {200, 5, 160}, {300, 2, 400},
};

std::string TouchLine(int step, const char* phase, int x, int y) {
    return std::to_string(step) + " touch " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The taps, then the press on BUY with a 1-point move every four steps.
// The shot "answer.png" tells the test that the answer is due.
std::string ProbeScript(const Timing& timing) {
    std::string script;
    for (auto [step, x, y] : {std::tuple{kTurboStep, kTurboX, kTurboY}, {kAddCoinsStep, kAddCoinsX, kAddCoinsY}})
        script += TouchLine(step, "began", x, y) + TouchLine(step + 2, "ended", x, y);
    const int press = kAddCoinsStep + timing.pressAfter;
    script += TouchLine(press, "began", kBuyX, kBuyY);
    script += std::to_string(press + timing.answerAt) + " shot answer.png\n";
    const int wobble[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int step = press + 4, i = 0; step < press + timing.hold; step += 4, ++i)
        script += TouchLine(step, "moved", kBuyX + wobble[i % 4][0], kBuyY + wobble[i % 4][1]);
    script += TouchLine(press + timing.hold, "ended", kBuyX, kBuyY);
    return script + std::to_string(press + timing.hold + 300) + " end\n";
}

// What one run of the program left: how it ended and what the server saw.
struct ProbeRun {
    pid_t pid = -1;
    ZrTest::ChildEnd end;
    bool answerWentUnderTheFinger = false;
    std::vector<std::string> actions;
};

ProbeRun RunProbe(const Timing& timing) {
    ProbeRun run;
    ZrTest::TempDir folder;
    ZrTest::TempDir home;
    ZrFake::FakeOnlineServer server(ZR_SCORE_CHECKSUM_SECRET);
    server.World().Load(nlohmann::json{{"tokens", {{kToken, kPlayer}}}});
    ZrFake::Reply late = ZrFake::JsonReply(
        200, nlohmann::json{{"result", "success"}, {"coins", server.World().Player(kPlayer)->coins}}.dump());
    late.heldUntilReleased = true;
    server.Script("action=get_coins", late);
    if (!server.Start()) return run;
    ZrTest::PlantLoggedInPlayer(home.Path(), folder / "no-cache", kToken);
    folder.WriteFile("probe.txt", ProbeScript(timing));
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM,           "--headless", "--home",      home.Path(),       "--script",
                  folder / "probe.txt", "--shots",    folder.Path(), "--online-server", server.BaseUrl()};
    setup.out = ZrTest::ChildStream::DevNull;
    setup.err = ZrTest::ChildStream::DevNull;
    ZrTest::ChildProgram program(setup);
    if (!program.Started()) return run;
    run.pid = program.Pid();
    // A limit only a hang reaches: a run takes a few thousand update steps.
    run.answerWentUnderTheFinger =
        ZrTest::WaitUntilWithin(std::chrono::minutes(10),
                                [&] { return folder.Exists("answer.png") || program.HasEnded(); }) &&
        folder.Exists("answer.png");
    server.ReleaseHeldReplies();
    run.end = program.Wait();
    run.actions = server.ActionsReceived();
    return run;
}

bool Saw(const std::vector<std::string>& actions, const std::string& action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The sanitizers of the sanitizer tree write their reports beside the test
// (the program's own output is thrown away), one file a process.
class SanitizerReports {
public:
    SanitizerReports() {
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const char* before = std::getenv(name);
            mSaved.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
            const std::string options = (before != nullptr && *before != '\0' ? std::string(before) + ":" : "") +
                                        "log_path=" + mFolder / "report";
            setenv(name, options.c_str(), 1);
        }
    }
    ~SanitizerReports() {
        for (const auto& [name, value] : mSaved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    std::string Of(pid_t pid) const { return mFolder.ReadFile("report." + std::to_string(pid)); }

private:
    ZrTest::TempDir mFolder;
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

TEST(StoreReloadProbe, APressHeldWhileTheProductsLoadAgainNeitherCrashesNorBuys) {
    const SanitizerReports reports;
    const size_t count = std::size(kTimings);
    std::vector<ProbeRun> runs(count);
    // Two runs at a time, each with its own servers and Documents folder.
    for (size_t first = 0; first < count; first += 2) {
        std::vector<std::thread> side;
        for (size_t i = first; i < std::min(count, first + 2); ++i)
            side.emplace_back([&runs, i] { runs[i] = RunProbe(kTimings[i]); });
        for (std::thread& run : side) run.join();
    }
    for (size_t i = 0; i < count; ++i) {
        const Timing& timing = kTimings[i];
        const ProbeRun& run = runs[i];
        SCOPED_TRACE("press " + std::to_string(timing.pressAfter) + " steps after ADD COINS, answer " +
                     std::to_string(timing.answerAt) + " steps into it, held " + std::to_string(timing.hold));
        if (run.pid <= 0) {
            ADD_FAILURE() << "the servers or the program did not start";
            continue;
        }
        EXPECT_TRUE(run.answerWentUnderTheFinger) << "the program ended before the press";
        EXPECT_EQ(run.end.exitCode, 0) << run.end.Describe() << "\n" << reports.Of(run.pid);
        EXPECT_TRUE(Saw(run.actions, "get_coins")) << "ADD COINS did not open the store";
        EXPECT_FALSE(Saw(run.actions, "validate_receipt")) << "the held press bought coins";
    }
}

} // namespace
