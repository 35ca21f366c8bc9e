// 2,000 textured quads a frame through the vertex batch: the whole frame into
// the headless surface (Mesa's OpenGL ES 1.1, finished like a present), and
// the CPU-side batching alone, with GL replaced by a table of calls that does
// nothing. The ratio says how much of a frame the batching costs.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "bench/support/RatioReporter.h"
#include "platform/egl/EglHeadlessPlatform.h"

namespace {

constexpr int kQuadsPerFrame = 2000;
constexpr int kVerticesPerFrame = kQuadsPerFrame * 6;

// A 64 x 64 atlas cut into sixteen 16 x 16 sub-images, as the game's sheets are.
struct Atlas {
    Atlas() {
        std::vector<uint32_t> pixels(64 * 64);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF);
        sheet = std::make_unique<Nuzo::Image>(PIXEL_FORMAT_RGBA8888, 64, 64, pixels.data());
        for (int cel = 0; cel < 16; ++cel)
            cels.push_back(std::make_unique<Nuzo::Image>(sheet.get(), (cel % 4) * 16, (cel / 4) * 16, 16, 16));
    }
    std::unique_ptr<Nuzo::Image> sheet;
    std::vector<std::unique_ptr<Nuzo::Image>> cels;
};

// One frame's drawing: quads spread over the 320 x 480 screen, some of them
// half-transparent, all through Graphics::DrawImage.
void DrawFrame(Atlas const& atlas) {
    Nuzo::CritSectLock lock(Nuzo::GraphicsCritSect);
    Nuzo::BeginFrame();
    Nuzo::Graphics g;
    g.SetColorizeImages(true);
    for (int i = 0; i < kQuadsPerFrame; ++i) {
        g.SetColor(i % 7 == 0 ? Nuzo::Color(255, 255, 255, 160) : Nuzo::Color::White);
        g.DrawImage(atlas.cels[static_cast<size_t>(i % 16)].get(), (i * 37) % 304, (i * 53) % 464);
    }
    Nuzo::EndFrame();
}

void SetUpRenderer() {
    Nuzo::SetDisplaySizes(Nuzo::DisplaySizes{});
    Nuzo::ResetRenderer();
    Nuzo::InitGraphics();
}

void ReportVertices(benchmark::State& state) {
    state.counters["vertices/s"] =
        benchmark::Counter(double(kVerticesPerFrame) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HeadlessFrame2000Quads(benchmark::State& state) {
    std::string error;
    auto platform = Nuzo::EglHeadlessPlatform::Create(Nuzo::EglViewOptions{}, error);
    if (!platform) {
        state.SkipWithError(("no headless surface: " + error).c_str());
        return;
    }
    platform->Install();
    SetUpRenderer();
    Atlas atlas;
    for (auto _ : state) {
        DrawFrame(atlas);
        platform->View().SwapBuffers(); // glFinish: the frame is really drawn
    }
    ReportVertices(state);
    Nuzo::ResetRenderer();
}
BENCHMARK(BM_HeadlessFrame2000Quads)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BatchingOnly2000Quads(benchmark::State& state) {
    Nuzo::RecordingGlCalls nothing;
    nothing.recording = false;
    Nuzo::SetGlCalls(&nothing);
    SetUpRenderer();
    Atlas atlas;
    for (auto _ : state)
        DrawFrame(atlas);
    ReportVertices(state);
    Nuzo::ResetRenderer();
    Nuzo::SetGlCalls(nullptr);
}
BENCHMARK(BM_BatchingOnly2000Quads)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return ZrBench::RunWithRatios(argc, argv, {{"BM_BatchingOnly2000Quads/real_time", "BM_HeadlessFrame2000Quads/real_time"}});
}
