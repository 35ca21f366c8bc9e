#pragma once
// The lightning of a set-off star gem or hypercube on the one-minute board.
// A star gem's storm (kind 2) shows bolts along the gem's row and column
// while the board's lightning update walks outwards and sets off what it
// reaches; a hypercube's storm (kind 7) hops from gem to gem of one colour
// (every colour for -1), charging each until it goes off; a storm on a gem
// that is also a flame (kind 6) shows nothing and serves the board's walk.
//
// Bolts live in grid pixels. A turn of the device drops the bolts on screen:
// a star gem draws its bolts again from the same centre, out to the edges of
// the grid as it now lies, and a hypercube's chain, with no bolt left, hops
// again at once. Which gem the chain reaches next is drawn from the board's
// generator; the bolts' jagged look from the shared cosmetic one.

#include "source/board/Lightning.h"

#include <memory>
#include <vector>

namespace Nuzo {

class CBoardLmx3;
class CPieceLmx3;
class Graphics;

class LightningStorm {
public:
    enum { KIND_STAR = 2, KIND_FLAME_STAR = 6, KIND_HYPERCUBE = 7 };

    LightningStorm(CBoardLmx3* board, CPieceLmx3* gem, int kind);
    LightningStorm(const LightningStorm&) = delete;
    LightningStorm& operator=(const LightningStorm&) = delete;

    void Update();
    void Draw(Graphics* g) const;
    void AddLightning(int x1, int y1, int x2, int y2);
    void UpdateHyperGemLightning();
    void UpdateLaserGemLightning();

    CBoardLmx3* mBoard;
    int mCenterX;
    int mCenterY;
    int mCol;
    int mRow;
    int mUpdateCnt = 0;
    int mColor;
    int mMaxDist = 7;
    int mBoltCount = 1;
    int mKind;
    float mPower = 1.0f;
    int mGemId;
    int mMoveCreditId;
    int mPopupId;
    int mDistance = 0;
    float mStepTimer = 0;
    std::vector<std::unique_ptr<Lightning>> mLightnings;
    std::vector<int> mGemIds;
    int mEndDelay = 0;
    // The screen was wider than high when the storm last looked.
    bool mLandscape;

private:
    // Ages every bolt, drops the spent ones and redraws the jagged nodes.
    void AgeBolts();
    // What both kinds do first: nothing while the storm waits to be
    // deleted (false), and a fresh start of the bolts after a turn.
    bool StartStep();
};

} // namespace Nuzo
