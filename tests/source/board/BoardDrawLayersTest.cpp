// What the classic board hands to GL, seen through the recording GL seam
// over the real headless renderer: a board at rest draws one gem image per
// gem, the bar, the grid and the score, layered backdrop, score, bar, grid,
// gems and then the buttons; the pause text belongs to timed boards only.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"
#include "source/board/GemImages.h"
#include "source/interface/InterfaceButton.h"
#include "tests/source/board/BoardDrawFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using Nuzo::CBoardLmx2;

struct Rect {
    int x, y, w, h;
    bool Inside(int ox, int oy, int ow, int oh) const { return x >= ox && y >= oy && x + w <= ox + ow && y + h <= oy + oh; }
};

// One textured quad as GL received it, in the order drawn.
struct DrawnQuad {
    Rect box; // screen pixels
    unsigned texture;
    bool additive;
};

// Positions reach GL in 1/16 pixels; every blit is two triangles.
std::vector<DrawnQuad> QuadsOf(const Nuzo::RecordingGlCalls& gl) {
    std::vector<DrawnQuad> quads;
    for (const Nuzo::RecordedDraw& draw : gl.draws) {
        if (draw.mode != GL_TRIANGLES || draw.vertices.size() % 6 != 0)
            continue;
        for (size_t first = 0; first < draw.vertices.size(); first += 6) {
            int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
            for (size_t i = first; i < first + 6; ++i) {
                x0 = std::min<int>(x0, draw.vertices[i].x);
                y0 = std::min<int>(y0, draw.vertices[i].y);
                x1 = std::max<int>(x1, draw.vertices[i].x);
                y1 = std::max<int>(y1, draw.vertices[i].y);
            }
            quads.push_back({{x0 / 16, y0 / 16, (x1 - x0) / 16, (y1 - y0) / 16},
                             draw.texture,
                             draw.blendDest == GL_ONE});
        }
    }
    return quads;
}

class BoardDrawLayersTest : public ZrTest::BoardDrawFixture {
protected:
    // The quads of one frame drawn without an update, recorded on their way
    // to the real GL.
    std::vector<DrawnQuad> RecordFrame() {
        Nuzo::RecordingGlCalls recorder(&Nuzo::Gl());
        ::NuzoAppBridge_GraphicsLock();
        Nuzo::GlCalls* previous = Nuzo::SetGlCalls(&recorder);
        // The recorder learns the state the renderer set before it was
        // installed: the batch arrays, the blend function, and (by forcing
        // a rebind) the texture.
        recorder.VertexPointer(2, GL_SHORT, sizeof(Nuzo::BatchVertex), &Nuzo::Vertices[0].x);
        if (Nuzo::CurrentDrawingMode == Nuzo::DRAW_MODE_ADDITIVE)
            recorder.BlendFunc(GL_ONE, GL_ONE);
        else
            recorder.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Nuzo::NoTextureBound = true;
        ::NuzoAppBridge_GraphicsUnlock();
        DrawOnly();
        ::NuzoAppBridge_GraphicsLock();
        Nuzo::SetGlCalls(previous);
        ::NuzoAppBridge_GraphicsUnlock();
        return QuadsOf(recorder);
    }

    // The normal-blend quads drawn after the last gem and lying inside the
    // grid: what covers the gems (nothing else is in play when settled).
    static int QuadsOverGems(const std::vector<DrawnQuad>& quads, const CBoardLmx2& b, int lastGem) {
        const auto& g = b.mGridRect;
        int n = 0;
        for (int i = lastGem + 1; i < static_cast<int>(quads.size()); ++i)
            n += !quads[i].additive && quads[i].box.Inside(g.mX, g.mY, g.mWidth, g.mHeight);
        return n;
    }

    // Settled and then faded as a pause fades it: the quads drawn over the gems.
    int QuadsOverPausedGems(CBoardLmx2& b) {
        Settle();
        const std::vector<DrawnQuad> atRest = RecordFrame();
        EXPECT_EQ(QuadsOverGems(atRest, b, LastGemQuad(atRest, b)), 0) << "nothing over the gems at rest";
        b.mBoardAlpha = 0.5f;
        const std::vector<DrawnQuad> paused = RecordFrame();
        b.mBoardAlpha = 1.0f;
        return QuadsOverGems(paused, b, LastGemQuad(paused, b));
    }

    static int LastGemQuad(const std::vector<DrawnQuad>& quads, const CBoardLmx2& b) {
        int last = -1;
        for (int i = 0; i < static_cast<int>(quads.size()); ++i)
            if (!quads[i].additive && quads[i].box.w == 40 && quads[i].box.h == 40 &&
                quads[i].box.Inside(b.mGridRect.mX, b.mGridRect.mY, b.mGridRect.mWidth, b.mGridRect.mHeight))
                last = i;
        return last;
    }
};

TEST_F(BoardDrawLayersTest, BoardAtRestDrawsEachPartOnceInLayerOrder) {
    CBoardLmx2& b = StartGame();
    Settle();
    const std::vector<DrawnQuad> quads = RecordFrame();
    ASSERT_FALSE(quads.empty());
    const auto& grid = b.mGridRect;
    const auto& bar = b.mBarRect;
    const Nuzo::InterfaceButton& menu = *b.mMenuButton;

    std::vector<int> backdrop, score, barQuads, gridQuads, gems, buttons;
    int gemsPerCell[8][8] = {};
    for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
        const DrawnQuad& q = quads[i];
        if (q.additive)
            continue;
        if (q.box.x == 0 && q.box.y == 0 && q.box.w == b.mWidth && q.box.h == b.mHeight)
            backdrop.push_back(i);
        else if (q.box.x < 130 && q.box.y < 40 && q.box.w < 60)
            score.push_back(i);
        else if (q.texture == Nuzo::IMAGE_BAR_HORZ->mTexture && q.box.y == bar.mY &&
                 q.box.Inside(bar.mX, bar.mY, bar.mWidth, bar.mHeight + 40))
            barQuads.push_back(i);
        else if (q.texture == Nuzo::IMAGE_GRID->mTexture && q.box.x == grid.mX && q.box.y == grid.mY &&
                 q.box.w == Nuzo::IMAGE_GRID->GetWidth() && q.box.h == Nuzo::IMAGE_GRID->GetHeight())
            gridQuads.push_back(i);
        else if (q.box.w == 40 && q.box.h == 40 && (q.box.x - grid.mX) % 40 == 0 && (q.box.y - grid.mY) % 40 == 0 &&
                 q.box.Inside(grid.mX, grid.mY, grid.mWidth, grid.mHeight)) {
            const int col = (q.box.x - grid.mX) / 40, row = (q.box.y - grid.mY) / 40;
            EXPECT_EQ(q.texture, Nuzo::GemImage(ZrTest::kCalm[row][col] - '0')->mTexture)
                << "gem image at column " << col << ", row " << row;
            ++gemsPerCell[row][col];
            gems.push_back(i);
        } else if (q.box.Inside(menu.mX, menu.mY, menu.mWidth, menu.mHeight))
            buttons.push_back(i);
    }

    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_GE(score.size(), 4u) << "the digits of 1,234";
    EXPECT_GE(barQuads.size(), 1u);
    EXPECT_EQ(gridQuads.size(), 1u);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(gemsPerCell[row][col], 1) << "column " << col << ", row " << row;
    ASSERT_EQ(gems.size(), 64u);
    ASSERT_FALSE(buttons.empty()) << "the MENU button";

    // Each layer wholly above the one before it.
    const std::vector<std::pair<const char*, const std::vector<int>*>> layers = {
        {"backdrop", &backdrop}, {"score", &score}, {"bar", &barQuads},
        {"grid", &gridQuads},    {"gems", &gems},   {"buttons", &buttons}};
    for (size_t k = 1; k < layers.size(); ++k) {
        if (layers[k - 1].second->empty() || layers[k].second->empty())
            continue;
        EXPECT_LT(layers[k - 1].second->back(), layers[k].second->front())
            << layers[k - 1].first << " before " << layers[k].first;
    }
}

// A paused board fades; only a timed board says so over its grid.
TEST_F(BoardDrawLayersTest, NoPauseTextOnClassicBoard) {
    CBoardLmx2& b = StartGame(Nuzo::ZorORAre::kModeClassic);
    ASSERT_FALSE(b.mTimedMode);
    EXPECT_EQ(QuadsOverPausedGems(b), 0);
}

TEST_F(BoardDrawLayersTest, PauseTextOnTimedBoard) {
    CBoardLmx2& b = StartGame(Nuzo::ZorORAre::kModeAction);
    ASSERT_TRUE(b.mTimedMode);
    EXPECT_GE(QuadsOverPausedGems(b), 20) << "GAME PAUSED / TAP TO CONTINUE!";
}

} // namespace
