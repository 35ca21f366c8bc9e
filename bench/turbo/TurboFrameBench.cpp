// A frame of the one-minute board in full effect (a hypercube storm striking
// every colour with its bolts, a flame blast's puffs and shards, floating
// score texts, fiery speed, the 8X puck and special gems) drawn by the real
// program through the renderer into the headless 320 x 480 surface, against
// the very same quads handed to GL by plain GL calls (recorded once from the
// renderer's own frame). The ratio says what the renderer costs over drawing
// the quads directly.
#include "bench/support/GlFrameReplay.h"
#include "bench/support/RatioReporter.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/turbo/CBoardLmx3.h"

#include <cstdio>
#include <string>

namespace {

using Nuzo::CBoardLmx3;

ZrBench::HeadlessGame* gGame = nullptr;
Nuzo::OfflineTurboOnline gOffline;

// A one-minute game shown and past its intro, whose clock never runs out.
CBoardLmx3* StartOneMinuteGame(ZrBench::HeadlessGame& game, std::string& error) {
    if (!game.Launch(ZR_GAME_BUNDLE_DIR, error))
        return nullptr;
    Nuzo::ZorORAre& app = game.App();
    app.mTurboServices->SetOnline(&gOffline);
    app.mFixedBoardSeed = 21;
    app.mGameMode = Nuzo::ZorORAre::kModeOneMinute;
    app.NewGame();
    auto* board = dynamic_cast<CBoardLmx3*>(app.mBoard);
    if (board == nullptr) {
        error = "no one-minute board";
        return nullptr;
    }
    board->mGameMinutes = 1000;
    for (int frame = 0; frame < 400 && board->mShowState != Nuzo::Board::SHOW_SHOWN; ++frame)
        game.Tick();
    for (int frame = 0; frame < 120; ++frame)
        game.Tick();
    return board;
}

// Everything at once: the storm hops through the board while a flame blast
// throws its puffs and shards and the texts of both float up.
void SetFullEffect(ZrBench::HeadlessGame& game, CBoardLmx3& board) {
    board.mPointMultiplier = 8;
    board.mMultiplierColor = 3;
    board.mFieryTimer = 0.8f;
    board.mSpeedMeter = 1.0;
    board.Laserify(board.At(6, 6));
    board.Flamify(board.At(1, 6));
    board.At(7, 2)->SetFlag(Nuzo::CPieceLmx3::FLAG_COIN, true);
    Nuzo::CPieceLmx3* cube = board.At(3, 3);
    board.Hypergemify(cube);
    board.DoHypergem(cube, -1);
    for (int frame = 0; frame < 20; ++frame)
        game.Tick();
    Nuzo::CPieceLmx3* flame = board.At(5, 1);
    board.Flamify(flame);
    flame->mSpecialDelay = 0;
    board.ExplodeAt(flame, 1 * 40 + 20, 5 * 40 + 20);
    for (int frame = 0; frame < 6; ++frame)
        game.Tick();
}

void BM_RendererTurboFrame(benchmark::State& state) {
    for (auto _ : state)
        gGame->Draw();
}
BENCHMARK(BM_RendererTurboFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawGlTurboFrame(benchmark::State& state) { ZrBench::ReplayFrames(state, *gGame); }
BENCHMARK(BM_RawGlTurboFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    ZrBench::HeadlessGame game;
    std::string error;
    CBoardLmx3* board = StartOneMinuteGame(game, error);
    if (board == nullptr) {
        std::fprintf(stderr, "bench_turbo_frame: %s\n", error.c_str());
        return 1;
    }
    SetFullEffect(game, *board);
    gGame = &game;
    std::printf("in the frame: %zu storm(s), %zu effects, %zu score texts, fiery speed %s\n",
                board->mLightningStorms.size(), board->mEffectsManager.Count(), board->mPointsManager.mPoints.size(),
                board->mFieryTimer > 0 ? "on" : "off");
    std::printf("pixels where the plain GL replay differs from the renderer's frame: %d\n",
                ZrBench::PixelsDifferingFromReplay(game));
    const int result = ZrBench::RunWithRatios(argc, argv,
                                              {{"BM_RendererTurboFrame/real_time", "BM_RawGlTurboFrame/real_time"}});
    Nuzo::AppExit();
    return result;
}
