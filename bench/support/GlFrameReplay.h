#pragma once
// The real program on the headless 320 x 480 surface, for benchmarks that
// set a board frame against the very same quads handed to GL by plain GL
// calls: a frame is recorded once on its way from the renderer to GL, then
// replayed with the state each draw was made with. The ratio of the two
// times says what the renderer costs over drawing the quads directly.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "platform/egl/EglHeadlessPlatform.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"

namespace ZrBench {

class HeadlessGame {
public:
    // The program started in a fresh home folder and past its loading.
    bool Launch(const char* bundleDir, std::string& error) {
        char home[] = "/tmp/zr-frame-bench-XXXXXX";
        if (!mkdtemp(home)) {
            error = "no temporary folder";
            return false;
        }
        mPlatform = Nuzo::EglHeadlessPlatform::Create(
            Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgba8, 0}, error);
        if (!mPlatform)
            return false;
        mPlatform->Settings().documentsDir = std::string(home) + "/";
        mPlatform->Settings().resourceDir = bundleDir;
        mPlatform->Install();
        Nuzo::ResetRenderer();
        Nuzo::SetAppDataFolder(mPlatform->Settings().documentsDir);
        Nuzo::AppMain();
        Nuzo::ZorORAre& app = App();
        app.SetClock(&mClock);
        ::NuzoAppBridge_AppBecameActive();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!app.mLoadingHandled && std::chrono::steady_clock::now() < deadline)
            Tick();
        if (!app.mLoadingHandled)
            error = "the program did not finish loading";
        return app.mLoadingHandled;
    }

    Nuzo::ZorORAre& App() { return *Nuzo::ZorORAre::Instance(); }

    // One frame of the program: an update step, then the frame drawn.
    void Tick() {
        mClock.Advance(1.0 / 30.0);
        ::NuzoAppBridge_Update();
        Draw();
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
    void SwapRaw() { mPlatform->View().SwapBuffers(); }

    Nuzo::CapturedFrame Read() { return mPlatform->View().ReadFrame(); }

private:
    Nuzo::ManualAppClock mClock;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
};

inline size_t Quads(const std::vector<Nuzo::RecordedDraw>& draws) {
    size_t vertices = 0;
    for (const Nuzo::RecordedDraw& draw : draws)
        vertices += draw.vertices.size();
    return vertices / 6;
}

// Each recorded draw replayed with the state it was drawn with.
inline void DrawRaw(const std::vector<Nuzo::RecordedDraw>& draws) {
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

// Hands GL back to the renderer as the renderer expects to find it.
inline void RestoreRendererState() {
    Nuzo::InitializeContext();
    Nuzo::NoTextureBound = true;
}

// The replay must draw the renderer's picture, or the comparison is void:
// the pixels where the two differ, -1 when the frames differ in size.
inline int PixelsDifferingFromReplay(HeadlessGame& game) {
    const std::vector<Nuzo::RecordedDraw> draws = game.RecordFrame();
    const Nuzo::CapturedFrame drawn = game.Read();
    ::NuzoAppBridge_GraphicsLock();
    DrawRaw(draws);
    game.SwapRaw();
    const Nuzo::CapturedFrame replayed = game.Read();
    RestoreRendererState();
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

// The same recorded frame replayed for as long as the benchmark runs.
inline void ReplayFrames(benchmark::State& state, HeadlessGame& game) {
    const std::vector<Nuzo::RecordedDraw> draws = game.RecordFrame();
    ::NuzoAppBridge_GraphicsLock();
    for (auto _ : state) {
        DrawRaw(draws);
        game.SwapRaw();
    }
    RestoreRendererState();
    ::NuzoAppBridge_GraphicsUnlock();
    state.counters["quads"] = static_cast<double>(Quads(draws));
    state.counters["draws"] = static_cast<double>(draws.size());
}

} // namespace ZrBench
