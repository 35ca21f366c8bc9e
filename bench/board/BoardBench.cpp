// The classic board's cost against its 10 ms update step: a whole update
// step of a board in play (swaps, cascades, refills, blasts), one FindSets
// and one move search. Each benchmark reports its time and, as the counter
// "ppm_of_step", that time in millionths of the 10 ms step (10 000 ppm is
// 1 % of the step).

#include "bench/support/SilentBoardServices.h"
#include "bench/support/StepShare.h"
#include "source/board/CBoardLmx2.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Nuzo;
using ZrBench::StepShare;

// '0'-'6' gems, 'X' hyper cube; every gem at rest in its cell.
void LoadPosition(CBoardLmx2& board, const std::array<const char*, 8>& rows) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            CPieceLmx2* gem = board.mGrid[row][col].get();
            *gem = CPieceLmx2();
            gem->mCol = col;
            gem->mRow = row;
            gem->mX = static_cast<float>(col * 40);
            gem->mY = static_cast<float>(row * 40);
            gem->mColor = rows[row][col] == 'X' ? kHyperCubeColor : rows[row][col] - '0';
        }
    }
}

// A board that keeps playing: the first move whenever it is idle, a new
// game whenever one ends. Level index 1 accepts every refill, so games end.
struct PlayingBoard {
    explicit PlayingBoard(uint32_t seed) : board(new CBoardLmx2(services, seed)) { Prepare(); }
    ~PlayingBoard() { delete board; }

    void Prepare() {
        board->ShowNow();
        board->mFallDelay = 0;
        board->mLevelIndex = 1;
        board->mPointMultiplier = 1.5;
    }
    void Step() {
        board->Update();
        if (board->mState == CBoardLmx2::STATE_IDLE) {
            GridMove move;
            if (FindFirstMove(board->mGrid, &move))
                board->SwapPieces(board->mGrid[move.row][move.col].get(),
                                  board->mGrid[move.row + move.dRow][move.col + move.dCol].get());
        } else if (board->mState == CBoardLmx2::STATE_GAME_ENDING) {
            delete board;
            board = new CBoardLmx2(services, ++seed);
            Prepare();
            ++games;
        }
    }

    SilentBoardServices services;
    CBoardLmx2* board;
    uint32_t seed = 1;
    int games = 0;
};

void BM_UpdateStepInPlay(benchmark::State& state) {
    PlayingBoard playing(1);
    StepShare share(state);
    for (auto _ : state)
        playing.Step();
    state.counters["steps_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["games"] = playing.games;
}
BENCHMARK(BM_UpdateStepInPlay);

using Position = std::array<const char*, 8>;

const Position kNoRuns = {"01234560", "34560123", "60123456", "23456012",
                          "56012345", "12345601", "45601234", "01234560"};
// Five runs: an L, a run of four, a run of five, a row and a column of three.
const Position kManyRuns = {"11163456", "56345634", "34563456", "56305634",
                            "34503456", "06305634", "04503456", "00045222"};

// Times `op` on a board holding the position (null: the seed's deal).
template <typename Op>
void TimeOnBoard(benchmark::State& state, const Position* position, Op op) {
    SilentBoardServices services;
    CBoardLmx2 board(services, 1);
    if (position)
        LoadPosition(board, *position);
    StepShare share(state);
    for (auto _ : state)
        op(board);
}

void BM_FindSetsNoRun(benchmark::State& state) {
    TimeOnBoard(state, &kNoRuns, [](CBoardLmx2& board) { benchmark::DoNotOptimize(board.FindSets()); });
}
BENCHMARK(BM_FindSetsNoRun);

// Restoring the position is part of each iteration; BM_RestorePosition
// measures it alone, so the difference is the search and its scoring.
void BM_FindSetsManyRuns(benchmark::State& state) {
    TimeOnBoard(state, nullptr, [](CBoardLmx2& board) {
        LoadPosition(board, kManyRuns);
        board.mRunsThisMove = 0;
        benchmark::DoNotOptimize(board.FindSets());
        board.mPointsWidgets.clear();
    });
}
BENCHMARK(BM_FindSetsManyRuns);

void BM_RestorePosition(benchmark::State& state) {
    TimeOnBoard(state, nullptr, [](CBoardLmx2& board) {
        LoadPosition(board, kManyRuns);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_RestorePosition);

// No move anywhere: the search walks all 64 cells and 4 directions.
void BM_MoveSearchStuck(benchmark::State& state) {
    TimeOnBoard(state, &kNoRuns, [](CBoardLmx2& board) { benchmark::DoNotOptimize(board.HasMove()); });
}
BENCHMARK(BM_MoveSearchStuck);

void BM_MoveSearchDealtBoard(benchmark::State& state) {
    TimeOnBoard(state, nullptr, [](CBoardLmx2& board) { benchmark::DoNotOptimize(board.HasMove()); });
}
BENCHMARK(BM_MoveSearchDealtBoard);

} // namespace

BENCHMARK_MAIN();
