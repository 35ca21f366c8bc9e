// The one-minute board's cost against its 10 ms update step: one game update
// of a board in full play (a player swapping as soon as the board rests, so
// cascades, specials, blasts, storms and refills keep coming), one update of
// a board under a hypercube storm that strikes every colour, under a star
// gem's storm, during the Doz'a Ziz finale and during a Vevarez Iriri sweep,
// one board-wide run search and one move search. Each benchmark reports its time and, as the
// counter "ppm_of_step", that time in millionths of the 10 ms step (10 000
// ppm is 1 % of the step).

#include "bench/support/SilentBoardServices.h"
#include "bench/support/StepShare.h"
#include "source/turbo/CBoardLmx3.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace Nuzo;
using ZrBench::StepShare;

class SilentServices : public TurboServices {
public:
    TurboOnline& Online() override { return mOnline; }
    void PlaySample(int) override {}
    void PlaySample(int, int) override {}
    void DoStrechyText(const std::wstring&, int, const Color&, Font*) override {}
    bool IsDialogOpen(int) const override { return false; }
    bool IsLandscape() const override { return false; }
    bool WantsHint(int) const override { return false; }
    void CountPlayUpdate(bool) override {}
    void GotoInterfaceState(int) override {}
    void DoGameOver(bool) override {}
    void UpdateCoinEarned(int) override {}
    BoardServices& BoardHost() override { return mBoardHost; }

private:
    OfflineTurboOnline mOnline;
    SilentBoardServices mBoardHost;
};

// A board in play whose clock never runs out: the game stays in its busy
// middle for as long as the benchmark runs.
std::unique_ptr<CBoardLmx3> BoardInPlay(SilentServices& services, uint32_t seed) {
    auto board = std::make_unique<CBoardLmx3>(services, seed);
    board->ShowNow();
    board->mIntroTicks1 = board->mIntroTicks2 = 0;
    board->mGameMinutes = 1000;
    return board;
}

// Swaps as soon as the board rests.
void PlayOneUpdate(CBoardLmx3& board) {
    int out[4];
    if (board.mSwapData.empty() && board.IsGameIdle() && board.FindMove(out, 0, true, true, false))
        board.QueueMove(board.mBoard[out[1]][out[0]], out[3], out[2]);
    board.DoUpdate();
}

void BM_UpdateStepInPlay(benchmark::State& state) {
    SilentServices services;
    auto board = BoardInPlay(services, 9);
    StepShare share(state);
    for (auto _ : state)
        PlayOneUpdate(*board);
    state.counters["sets"] = board->mStats[12];
    state.counters["specials"] = board->mStats[6] + board->mStats[7] + board->mStats[8];
}
BENCHMARK(BM_UpdateStepInPlay);

// Game updates of a board past its first 600, an event started again by
// `start` whenever `startable` says the last one is over; the starts are
// reported under `counter`.
template <class Startable, class Start>
void UpdatesRestarting(benchmark::State& state, const char* counter, Startable startable, Start start) {
    SilentServices services;
    auto board = BoardInPlay(services, 9);
    for (int i = 0; i < 600; ++i)
        board->DoUpdate();
    StepShare share(state);
    int starts = 0;
    for (auto _ : state) {
        if (startable(*board)) {
            start(*board);
            ++starts;
        }
        board->DoUpdate();
    }
    state.counters[counter] = starts;
}

bool StormOver(CBoardLmx3& board) { return board.mLightningStorms.empty() && board.IsGameIdle(); }

// A storm of two hypercubes swapped together hops through every gem of the
// board; a new one starts whenever the last has ended.
void BM_UpdateStepInStorm(benchmark::State& state) {
    UpdatesRestarting(state, "storms", StormOver, [](CBoardLmx3& board) {
        CPieceLmx3* cube = board.mBoard[3][3];
        board.Hypergemify(cube);
        board.DoHypergem(cube, -1);
    });
}
BENCHMARK(BM_UpdateStepInStorm);

// A flame star's storm walks three lanes of its row and column; a new one
// starts in the middle whenever the last has ended.
void BM_UpdateStepInStarStorm(benchmark::State& state) {
    UpdatesRestarting(state, "storms", StormOver, [](CBoardLmx3& board) {
        CPieceLmx3* star = board.mBoard[4][4];
        board.Flamify(star);
        board.Laserify(star);
        star->mSpecialDelay = 0;
        board.TriggerSpecial(star, nullptr);
    });
}
BENCHMARK(BM_UpdateStepInStarStorm);

// The Doz'a Ziz finale from its first ring of lightning to the closing
// flare, its fourteen lasers blasting the corner cells; it starts again as
// soon as it has ended.
void BM_UpdateStepInDozaZizFinale(benchmark::State& state) {
    UpdatesRestarting(
        state, "finales", [](CBoardLmx3& board) { return !board.mDozaZizActive; },
        [](CBoardLmx3& board) {
            board.ResetDozaZiz();
            board.mDozaZizActive = true;
        });
}
BENCHMARK(BM_UpdateStepInDozaZizFinale);

// A Vevarez Iriri's birds sweep the diagonals from the middle of the board;
// a new sweep starts whenever the board is idle again.
void BM_UpdateStepInVevarezSweep(benchmark::State& state) {
    UpdatesRestarting(
        state, "sweeps", [](CBoardLmx3& board) { return !board.mVevarezExplosionActive && board.IsGameIdle(); },
        [](CBoardLmx3& board) { board.TriggerIriri(board.mBoard[3][3], false, 2); });
}
BENCHMARK(BM_UpdateStepInVevarezSweep);

void BM_HasSetBoardWide(benchmark::State& state) {
    SilentServices services;
    auto board = BoardInPlay(services, 9);
    for (int i = 0; i < 600; ++i)
        board->DoUpdate();
    StepShare share(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(board->HasSet(nullptr));
}
BENCHMARK(BM_HasSetBoardWide);

void BM_MoveSearch(benchmark::State& state) {
    SilentServices services;
    auto board = BoardInPlay(services, 9);
    for (int i = 0; i < 600; ++i)
        board->DoUpdate();
    StepShare share(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(board->FindMove(nullptr, 0, true, true, false));
}
BENCHMARK(BM_MoveSearch);

} // namespace

BENCHMARK_MAIN();
