// A frame of the classic board at rest (64 gems, grid, bar, score, MENU and
// HINT) drawn by the real program through the renderer into the headless
// 320 x 480 surface, against the very same quads handed to GL by plain GL
// calls on the same surface (recorded once from the renderer's own frame).
// The ratio says what the renderer costs over drawing the quads directly.
#include <GLES/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/app/AppClock.h"
#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "bench/support/RatioReporter.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"

namespace {

// The real program with a classic game shown and idle on the headless surface.
class RunningGame {
public:
    bool Start(std::string& error) {
        char home[] = "/tmp/zr-boardframe-XXXXXX";
        if (!mkdtemp(home)) {
            error = "no temporary folder";
            return false;
        }
        mPlatform = Nuzo::EglHeadlessPlatform::Create(
            Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgba8, 0}, error);
        if (!mPlatform)
            return false;
        mPlatform->Settings().documentsDir = std::string(home) + "/";
        mPlatform->Settings().resourceDir = ZR_GAME_BUNDLE_DIR;
        mPlatform->Install();
        Nuzo::ResetRenderer();
        Nuzo::SetAppDataFolder(mPlatform->Settings().documentsDir);
        Nuzo::AppMain();
        Nuzo::ZorORAre& app = *Nuzo::ZorORAre::Instance();
        app.SetClock(&mClock);
        ::NuzoAppBridge_AppBecameActive();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!app.mLoadingHandled && std::chrono::steady_clock::now() < deadline)
            Tick();
        app.mFixedBoardSeed = 11;
        app.NewGame();
        auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
        for (int frame = 0; board && frame < 400 &&
                            !(board->mShowState == Nuzo::Board::SHOW_SHOWN && board->mState == Nuzo::CBoardLmx2::STATE_IDLE);
             ++frame)
            Tick();
        if (!board || board->mState != Nuzo::CBoardLmx2::STATE_IDLE) {
            error = "no idle classic board";
            return false;
        }
        return true;
    }

    // The frame drawn without an update, finished as a present finishes it.
    void Draw() {
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        mPlatform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
    }

    // The GL draws of one frame, recorded on their way to GL.
    std::vector<Nuzo::RecordedDraw> RecordFrame() {
        Nuzo::RecordingGlCalls recorder(&Nuzo::Gl());
        ::NuzoAppBridge_GraphicsLock();
        Nuzo::GlCalls* previous = Nuzo::SetGlCalls(&recorder);
        recorder.VertexPointer(2, GL_SHORT, sizeof(Nuzo::BatchVertex), &Nuzo::Vertices[0].x);
        recorder.ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(uint32_t), Nuzo::VertexColors);
        if (Nuzo::CurrentDrawingMode == Nuzo::DRAW_MODE_ADDITIVE)
            recorder.BlendFunc(GL_ONE, GL_ONE);
        else
            recorder.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The renderer's cache of GL state forgotten, so that it sets again
        // (and the recorder sees) the texture, its enables and the colour.
        Nuzo::NoTextureBound = true;
        Nuzo::gGLTextureEnabled = false;
        Nuzo::gGLColorArrayEnabled = false;
        Nuzo::glGLGlobalColor = 0x00010203;
        ::NuzoAppBridge_GraphicsUnlock();
        Draw();
        ::NuzoAppBridge_GraphicsLock();
        Nuzo::SetGlCalls(previous);
        ::NuzoAppBridge_GraphicsUnlock();
        return recorder.draws;
    }

    // Finishes a frame drawn by plain GL calls.
    void SwapRaw() {
        mPlatform->View().SwapBuffers();
    }

    Nuzo::CapturedFrame Read() { return mPlatform->View().ReadFrame(); }

private:
    void Tick() {
        mClock.Advance(1.0 / 30.0);
        ::NuzoAppBridge_Update();
        Draw();
    }

    Nuzo::ManualAppClock mClock;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
};

RunningGame* gGame = nullptr;

size_t Quads(const std::vector<Nuzo::RecordedDraw>& draws) {
    size_t vertices = 0;
    for (const Nuzo::RecordedDraw& draw : draws)
        vertices += draw.vertices.size();
    return vertices / 6;
}

void BM_RendererBoardFrame(benchmark::State& state) {
    for (auto _ : state)
        gGame->Draw();
}
BENCHMARK(BM_RendererBoardFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each recorded draw replayed with the state it was drawn with.
void DrawRaw(const std::vector<Nuzo::RecordedDraw>& draws) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Nuzo::RecordedDraw& draw : draws) {
        if (draw.vertices.empty())
            continue;
        if (draw.textured) {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindTexture(GL_TEXTURE_2D, draw.texture);
            glTexCoordPointer(2, GL_SHORT, sizeof(Nuzo::BatchVertex), &draw.vertices[0].u);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glBlendFunc(draw.blendSource, draw.blendDest);
        if (draw.colorArray && draw.colors.size() == draw.vertices.size()) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(uint32_t), draw.colors.data());
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
            glColor4ub(draw.color & 0xFF, (draw.color >> 8) & 0xFF, (draw.color >> 16) & 0xFF, draw.color >> 24);
        }
        glVertexPointer(2, GL_SHORT, sizeof(Nuzo::BatchVertex), &draw.vertices[0].x);
        glDrawArrays(draw.mode, 0, static_cast<GLsizei>(draw.vertices.size()));
    }
}

// The replay must draw the renderer's picture, or the comparison is void.
int PixelsDifferingFromReplay(RunningGame& game) {
    const std::vector<Nuzo::RecordedDraw> draws = game.RecordFrame();
    const Nuzo::CapturedFrame drawn = game.Read();
    ::NuzoAppBridge_GraphicsLock();
    DrawRaw(draws);
    game.SwapRaw();
    const Nuzo::CapturedFrame replayed = game.Read();
    Nuzo::InitializeContext();
    Nuzo::NoTextureBound = true;
    ::NuzoAppBridge_GraphicsUnlock();
    int differing = 0;
    for (size_t i = 0; i + 3 < drawn.rgba.size() && i + 3 < replayed.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(drawn.rgba[i + c] - replayed.rgba[i + c]) > 2) {
                ++differing;
                break;
            }
    return drawn.rgba.size() == replayed.rgba.size() ? differing : -1;
}

void BM_RawGlBoardFrame(benchmark::State& state) {
    const std::vector<Nuzo::RecordedDraw> draws = gGame->RecordFrame();
    ::NuzoAppBridge_GraphicsLock();
    for (auto _ : state) {
        DrawRaw(draws);
        gGame->SwapRaw();
    }
    // Hand GL back to the renderer as it left it.
    Nuzo::InitializeContext();
    Nuzo::NoTextureBound = true;
    ::NuzoAppBridge_GraphicsUnlock();
    state.counters["quads"] = static_cast<double>(Quads(draws));
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_RawGlBoardFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunningGame game;
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "bench_board_frame: %s\n", error.c_str());
        return 1;
    }
    gGame = &game;
    std::printf("pixels where the plain GL replay differs from the renderer's frame: %d\n",
                PixelsDifferingFromReplay(game));
    const int result = ZrBench::RunWithRatios(argc, argv,
                                              {{"BM_RendererBoardFrame/real_time", "BM_RawGlBoardFrame/real_time"}});
    Nuzo::AppExit();
    return result;
}
