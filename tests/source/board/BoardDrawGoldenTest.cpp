// The classic board drawn by the real program on the headless renderer, in
// seeded states: at rest, a selected gem, a swap in flight, a power-gem
// blast with its shards, a hyper cube's lightning, and the board in
// landscape. Each frame is compared with its reference screenshot, and
// probe pixels check what a player must see, so a wrong reference cannot
// hide a fault.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/core/MTRand.h"
#include "source/board/BoardServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/board/Hyperspace.h"
#include "source/interface/InterfaceButton.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/board/BoardDrawFixture.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/source/interface/GoldenPng.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Nuzo::CBoardLmx2;
using Nuzo::CapturedFrame;

using ZrTest::kCalm;

struct Rgb {
    int r, g, b;
};

Rgb PixelOf(const CapturedFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.PixelAt(x, y);
    return {p[0], p[1], p[2]};
}

// The gem colours as a player tells them apart, by their strongest channels.
bool LooksLike(int gemColour, Rgb c) {
    switch (gemColour) {
    case 0: return c.r > 150 && c.g > 150 && c.b < 120;                 // yellow
    case 1: return c.r > 150 && c.g > 150 && c.b > 150;                 // white
    case 2: return c.b > 150 && c.r < 120;                              // blue
    case 3: return c.r > 150 && c.g < 110 && c.b < 110;                 // red
    case 4: return c.r > 110 && c.b > 150 && c.g < c.r;                 // purple
    case 5: return c.r > 180 && c.g > 80 && c.g < 190 && c.b < 90;     // orange
    case 6: return c.g > 130 && c.r < 120 && c.b < 140;                 // green
    default: return false;
    }
}

int Brightness(Rgb c) { return c.r + c.g + c.b; }

class BoardDrawGoldenTest : public ZrTest::BoardDrawFixture {};

// Cell centre on the portrait screen (grid at 0, 45).
int CellX(int col) { return col * 40 + 20; }
int CellY(int row) { return 45 + row * 40 + 20; }

TEST_F(BoardDrawGoldenTest, PortraitStates) {
    CBoardLmx2& b = StartGame();
    ASSERT_EQ(b.mShowState, Nuzo::Board::SHOW_SHOWN);
    // MENU and HINT on one line below the bar, centred at a fifth from each side.
    ASSERT_NE(b.mMenuButton, nullptr);
    EXPECT_EQ(b.mMenuButton->mX + b.mMenuButton->mWidth / 2, 320 / 5);
    EXPECT_EQ(b.mHintButton->mX + b.mHintButton->mWidth / 2, 320 - 320 / 5);
    EXPECT_EQ(b.mMenuButton->mWidth, 120);
    EXPECT_EQ(b.mPauseButton, nullptr) << "no pause button outside action mode";

    Settle();
    const CapturedFrame rest = DrawOnly();
    CheckGolden(rest, "rest.png");
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; col += 3) {
            const int colour = kCalm[row][col] - '0';
            const Rgb c = PixelOf(rest, CellX(col), CellY(row) + 4);
            EXPECT_TRUE(LooksLike(colour, c)) << "gem " << colour << " at column " << col << ", row " << row << ": "
                                              << c.r << " " << c.g << " " << c.b;
        }
    // The score's digits are white on the backdrop above the grid.
    int whiteInScore = 0;
    for (int y = 12; y < 32; ++y)
        for (int x = 30; x < 100; ++x)
            whiteInScore += Brightness(PixelOf(rest, x, y)) > 700;
    EXPECT_GT(whiteInScore, 20) << "the score is drawn";
    // The bar, half full, under the grid: its filled left half differs from
    // its empty right half.
    // The grid's frame chip overlaps the bar's top; its lower rows show.
    const int barY = b.mBarRect.mY + b.mBarRect.mHeight - 2;
    const Rgb filled = PixelOf(rest, 80, barY);
    const Rgb empty = PixelOf(rest, 280, barY);
    EXPECT_NE(Brightness(filled), Brightness(empty)) << "the bar shows its fill";

    Settle();
    b.mSelectedPiece = b.mGrid[3][2].get();
    const CapturedFrame selected = DrawOnly();
    CheckGolden(selected, "selected.png");
    // The selection frame lies on the cell's edge, where the grid shows at rest.
    const Rgb frameEdge = PixelOf(selected, 2 * 40 + 1, CellY(3));
    EXPECT_NE(Brightness(frameEdge), Brightness(PixelOf(rest, 2 * 40 + 1, CellY(3)))) << "the selection frame";

    Settle();
    b.SwapPieces(b.mGrid[4][4].get(), b.mGrid[4][5].get());
    for (int tick = 0; tick < 12; ++tick)
        b.UpdateSwapping();
    const CapturedFrame swap = DrawOnly();
    CheckGolden(swap, "swap.png");
    // Mid-swap the two gems have left their cells' centres.
    EXPECT_FALSE(b.mGrid[4][4] && b.mGrid[4][4]->mX == 4 * 40.0f) << "the gem moves";

    Settle();
    b.mGrid[3][3]->mIsPower = true;
    b.mGrid[3][4]->mIsPower = true; // caught: the board shakes
    b.mExtraExplosions = 0;
    b.ExplodeAt(3, 3);
    for (int tick = 0; tick < 14; ++tick)
        b.UpdateEffects();
    const CapturedFrame blast = DrawOnly();
    CheckGolden(blast, "blast.png");
    EXPECT_GT(b.mShards.size(), 20u);
    EXPECT_GT(b.mShakeAmount, 0.0f);
    int bright = 0;
    for (int y = CellY(3) - 50; y < CellY(3) + 50; ++y)
        for (int x = CellX(3) - 50; x < CellX(3) + 50; ++x)
            bright += Brightness(PixelOf(blast, x, y)) > 600;
    EXPECT_GT(bright, 100) << "flashes and sparks light the blast";

    Settle();
    b.mHyperColor = 3;
    b.AddLightning(CellX(1), CellY(1) - 45, CellX(6), CellY(6) - 45);
    b.mUpdateCount = 400; // a tick that gives the bolt its jagged shape
    b.UpdateLightning();
    const CapturedFrame bolt = DrawOnly();
    CheckGolden(bolt, "lightning.png");
    // The bolt changes the picture along its path and nowhere far from it.
    int changedOnPath = 0;
    for (int i = 0; i <= 100; ++i) {
        const int x = CellX(1) + (CellX(6) - CellX(1)) * i / 100;
        const int y = CellY(1) + (CellY(6) - CellY(1)) * i / 100;
        bool changed = false;
        for (int dy = -6; dy <= 6 && !changed; ++dy)
            for (int dx = -6; dx <= 6 && !changed; ++dx)
                changed = Brightness(PixelOf(bolt, x + dx, y + dy)) > Brightness(PixelOf(rest, x + dx, y + dy)) + 150;
        changedOnPath += changed;
    }
    EXPECT_GT(changedOnPath, 80) << "the bolt runs from gem to gem";
    EXPECT_EQ(Brightness(PixelOf(bolt, CellX(6), CellY(1))), Brightness(PixelOf(rest, CellX(6), CellY(1))));
}

// Above the grid's top edge: a power gem resting in the top row shows its
// star over the edge, while a gem still falling in is cut at it.
TEST_F(BoardDrawGoldenTest, OnlyGemsFallingInAreCutAtTheGridsTopEdge) {
    CBoardLmx2& b = StartGame();
    Settle();
    const CapturedFrame rest = DrawOnly();
    const auto changedAboveTheGrid = [&rest](const CapturedFrame& frame) {
        int changed = 0;
        for (int y = 45 - 9; y < 45; ++y)
            for (int x = 3 * 40 - 9; x < 4 * 40 + 9; ++x)
                changed += std::abs(Brightness(PixelOf(frame, x, y)) - Brightness(PixelOf(rest, x, y))) > 30;
        return changed;
    };
    b.mGrid[0][3]->mIsPower = true;
    EXPECT_GT(changedAboveTheGrid(DrawOnly()), 5) << "the star's upper ray reaches over the edge";

    b.mGrid[0][3]->mY = -20;
    EXPECT_EQ(changedAboveTheGrid(DrawOnly()), 0) << "a gem falling in comes out from under the edge";
}

TEST_F(BoardDrawGoldenTest, LevelChangeWhirlpoolAndTunnel) {
    CBoardLmx2& b = StartGame();
    Settle();
    const CapturedFrame rest = DrawOnly();
    b.DoWhirlpool();
    // Fading for 105 ticks and twisting for 95, just before the screen
    // whitens; the tunnel's ghost has filled in.
    RunTransition(185);
    ASSERT_EQ(b.mState, CBoardLmx2::STATE_LEVEL_TRANSITION);
    ASSERT_NE(b.mHyperspace, nullptr);
    ASSERT_FALSE(b.mHyperspace->mTunnelOn);
    const CapturedFrame whirl = DrawOnly();
    CheckGolden(whirl, "whirlpool.png");
    // The board has shrunk into the middle of the screen: its corner gems
    // have left their cells.
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 7}}) {
        const int colour = kCalm[row][col] - '0';
        EXPECT_FALSE(LooksLike(colour, PixelOf(whirl, CellX(col), CellY(row) + 4)))
            << "gem " << colour << " still at column " << col << ", row " << row;
    }
    // The violet vortex turns round it.
    int violet = 0;
    for (int i = 0; i < 64; ++i)
        for (int radius = 35; radius <= 60; radius += 5) {
            const Rgb c = PixelOf(whirl, 160 + static_cast<int>(radius * std::cos(i * 0.0982)),
                                  240 + static_cast<int>(radius * std::sin(i * 0.0982)));
            violet += c.b > c.g + 60 && c.r > c.g;
        }
    EXPECT_GT(violet, 60);
    // The twisted backdrop differs from the flat one over most of the screen.
    int moved = 0;
    for (int y = 10; y < 480; y += 20)
        for (int x = 10; x < 320; x += 20)
            moved += std::abs(Brightness(PixelOf(whirl, x, y)) - Brightness(PixelOf(rest, x, y))) > 30;
    EXPECT_GT(moved, 200);

    // Into the tunnel: the whitening is over, the new backdrop is in place
    // and the flight has started.
    RunTransition(145);
    ASSERT_NE(b.mHyperspace, nullptr);
    ASSERT_TRUE(b.mHyperspace->mTunnelOn);
    EXPECT_EQ(b.mHyperspace->mStage, 3) << "the board switched the backdrop on the tunnel's first frame";
    EXPECT_GT(b.mHyperspace->mProgress, 0.0f);
    EXPECT_LT(b.mHyperspace->mProgress, 1.0f);
    const CapturedFrame tunnel = DrawOnly();
    CheckGolden(tunnel, "tunnel.png");
    // The rings' streaks cover the screen around the tunnel's end.
    int lit = 0;
    for (int y = 20; y < 460; y += 20)
        for (int x = 10; x < 320; x += 20)
            lit += Brightness(PixelOf(tunnel, x, y)) > 60;
    EXPECT_GT(lit, 200);

    // The flight ends: the next level is dealt and the buttons are back.
    RunTransition(200);
    EXPECT_EQ(b.mHyperspace, nullptr);
    EXPECT_EQ(b.mLevel, 2);
    EXPECT_TRUE(b.mMenuButton->mVisible);
}

TEST_F(BoardDrawGoldenTest, LandscapeLayout) {
    CBoardLmx2& b = StartGame();
    ::NuzoAppBridge_GraphicsSetWorldRotation(90.0f);
    ::NuzoAppBridge_InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(b.mGridRect.mX, 137);
    EXPECT_EQ(b.mGridRect.mY, 0);
    EXPECT_EQ(b.mBarRect.mX, 462);
    EXPECT_EQ(b.mBarRect.mHeight, 320);
    // The classic buttons stack left of the grid: HINT at (137 / 2 - 60, 80), MENU 160 lower.
    EXPECT_EQ(b.mHintButton->mX, 8);
    EXPECT_EQ(b.mHintButton->mY, 80);
    EXPECT_EQ(b.mMenuButton->mX, 8);
    EXPECT_EQ(b.mMenuButton->mY, 240);
    Settle();
    const CapturedFrame frame = DrawOnly();
    CheckGolden(frame, "landscape.png");
    // The shot is upright and 480 x 320, as the player sees the turned device.
    ASSERT_EQ(frame.width, 480);
    for (int col = 0; col < 8; col += 2) {
        const int colour = kCalm[2][col] - '0';
        const int lx = 137 + col * 40 + 20, ly = 2 * 40 + 24;
        EXPECT_TRUE(LooksLike(colour, PixelOf(frame, lx, ly))) << "gem " << colour << " at column " << col;
    }
}

} // namespace
