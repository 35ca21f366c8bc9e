/*
 * Holds the behaviour the game boards share: lookup tables, the show and hide slide, grid
 * placement, hit testing and sound panning. Show and Hide only start the ramp and set mShowState;
 * neither waits for the slide to end. LayOutGrid must set the grid and bar rectangles before it
 * calls LayOutButtons, which places the buttons around them.
 */
#include "source/board/Board.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/core/MTRand.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

// Entry i holds the sine of i/4096 of a full turn, so entry 1024 is about 1. Both tables are all
// zero until the first Board is constructed.
float SIN_TAB[kTrigTableSize];
float COS_TAB[kTrigTableSize];
bool gTableInitialized = false;

int CosmeticRand() { return static_cast<int>(gCommonMTRand.Next()); }

// The remainder runs from 0 to 999999, so the result runs from -1 to 0.999998.
float GetRandFloat() { return static_cast<float>(CosmeticRand() % 1000000 - 500000) / 500000.0f; }

Board::Board() {
    // The board covers the logical screen until the interface lays it out.
    Resize(0, 0, 320, 480);
    if (gTableInitialized)
        return;
    // 3.14159 rather than full pi: the tables' values are shared by both boards.
    for (int i = 0; i < kTrigTableSize; ++i) {
        double angle = i * 2 * 3.14159 / kTrigTableSize;
        SIN_TAB[i] = static_cast<float>(std::sin(angle));
        COS_TAB[i] = static_cast<float>(std::cos(angle));
    }
    gTableInitialized = true;
}

Board::~Board() {
    mPreparedBackdropLandscape.Release();
    mPreparedBackdropPortrait.Release();
}

void Board::StartShowRamp(double from, double to, int ramp) {
    mShowRamp.SetOutRange(from, to);
    mShowRamp.SetInVal(0);
    mShowRamp.SetMode(0);
    mShowRamp.SetRamp(ramp);
}

void Board::Show() {
    StartShowRamp(360, 0, 3); // slides in from 360 pixels, decelerating
    if (mOverlayControl)
        mOverlayControl->Resize(0, 0, 0, 0);
    SlideButtonsIn();
    ResizeButtons();
    SetVisible(true);
    mShowState = SHOW_SHOWING;
}

// The board isn't made invisible here, as it still has to be drawn while it slides out.
void Board::Hide() {
    StartShowRamp(0, 360, 2);
    FadeButtonsOut();
    mShowState = SHOW_HIDING;
}

void Board::LayOutGrid(int screenWidth, int screenHeight, bool landscape) {
    constexpr int kGridSize = 320;
    constexpr int kTopBar = 45;
    constexpr int kBarFrame = 18;
    constexpr int kGridInset = 5;
    const int off = (std::min(screenWidth, screenHeight) - kGridSize) / 2;
    mLandscape = landscape;
    constexpr int kBarGap = 5;
    if (landscape) {
        // Works inward from the right edge. On 480 x 320, off is 0 and t is 480 - 18 - 320 = 142,
        // which puts the grid at x 137 and the bar at 462.
        const int t = screenWidth - off - kBarFrame - kGridSize;
        mGridRect = TRect<int>(t - kGridInset, off, kGridSize, kGridSize);
        mBarRect = TRect<int>(t + kGridSize, off, IMAGE_BAR_VERT ? IMAGE_BAR_VERT->GetWidth() : 0, kGridSize);
    } else {
        mGridRect = TRect<int>(off, off + kTopBar, kGridSize, kGridSize);
        mBarRect = TRect<int>(off, off + kTopBar + kGridSize + kBarGap, kGridSize,
                              IMAGE_BAR_HORZ ? IMAGE_BAR_HORZ->GetHeight() : 0);
    }
    LayOutButtons(screenWidth, screenHeight);
}

// Cells are half-open, so with slop 0 adjoining cells never share a point. With slop 10, x = 45
// also hits a cell at 0 through 35, so one touch can match several cells.
bool Board::PointInCell(float cellX, float cellY, int x, int y, int slop) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const float px = static_cast<float>(x + dx * slop);
            const float py = static_cast<float>(y + dy * slop);
            if (cellX <= px && px < cellX + 40 && cellY <= py && py < cellY + 40)
                return true;
        }
    }
    return false;
}

// Linear and not clamped: x = 240 gives 80 / 320 * 1600 = 400, and the right edge, 320, gives 800.
int Board::GetPanPosition(int x) { return static_cast<int>((x - 160) / 320.0 * 1600); }

} // namespace Nuzo
