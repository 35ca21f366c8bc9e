// A frame of the classic board at rest (64 gems, grid, bar, score, MENU and
// HINT) drawn by the real program through the renderer into the headless
// 320 x 480 surface, against the very same quads handed to GL by plain GL
// calls on the same surface (recorded once from the renderer's own frame).
// The ratio says what the renderer costs over drawing the quads directly.
#include "bench/support/GlFrameReplay.h"
#include "bench/support/RatioReporter.h"
#include "source/board/CBoardLmx2.h"

#include <cstdio>
#include <string>

namespace {

ZrBench::HeadlessGame* gGame = nullptr;

// A classic game shown and idle.
bool StartClassicGame(ZrBench::HeadlessGame& game, std::string& error) {
    if (!game.Launch(ZR_GAME_BUNDLE_DIR, error))
        return false;
    Nuzo::ZorORAre& app = game.App();
    app.mFixedBoardSeed = 11;
    app.NewGame();
    auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
    for (int frame = 0; board && frame < 400 &&
                        !(board->mShowState == Nuzo::Board::SHOW_SHOWN && board->mState == Nuzo::CBoardLmx2::STATE_IDLE);
         ++frame)
        game.Tick();
    if (!board || board->mState != Nuzo::CBoardLmx2::STATE_IDLE) {
        error = "no idle classic board";
        return false;
    }
    return true;
}

void BM_RendererBoardFrame(benchmark::State& state) {
    for (auto _ : state)
        gGame->Draw();
}
BENCHMARK(BM_RendererBoardFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawGlBoardFrame(benchmark::State& state) { ZrBench::ReplayFrames(state, *gGame); }
BENCHMARK(BM_RawGlBoardFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    ZrBench::HeadlessGame game;
    std::string error;
    if (!StartClassicGame(game, error)) {
        std::fprintf(stderr, "bench_board_frame: %s\n", error.c_str());
        return 1;
    }
    gGame = &game;
    std::printf("pixels where the plain GL replay differs from the renderer's frame: %d\n",
                ZrBench::PixelsDifferingFromReplay(game));
    const int result = ZrBench::RunWithRatios(argc, argv,
                                              {{"BM_RendererBoardFrame/real_time", "BM_RawGlBoardFrame/real_time"}});
    Nuzo::AppExit();
    return result;
}
