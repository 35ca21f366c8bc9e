#pragma once
// One gem of the one-minute board. It registers itself in its board's piece
// map under an id that is never reused, so moves queued by touch can find it
// again, and leaves the map when it is destroyed. The flag word marks the
// special kinds (see the Flag enum).

#include "source/toolkit/CurvedVal.h"

namespace Nuzo {

class CBoardLmx3;
class Graphics;

class CPieceLmx3 {
public:
    enum Flag {
        FLAG_FLAME = 1,
        FLAG_HYPERCUBE = 2,
        FLAG_STAR = 3,
        FLAG_MULTIPLIER = 4,
        FLAG_COIN = 6,
        FLAG_DETONATE = 7,
        FLAG_SCRAMBLE = 8,
        FLAG_MYSTERY = 9,
        FLAG_SPEED_BLAST = 10,
        FLAG_VEVAREZ = 11,
    };

    explicit CPieceLmx3(CBoardLmx3* board);
    virtual ~CPieceLmx3();
    CPieceLmx3(const CPieceLmx3&) = delete;
    CPieceLmx3& operator=(const CPieceLmx3&) = delete;

    void Init(int id);

    float CX() const { return mX + 20; }
    float CY() const { return mY + 20; }
    void SetFlag(int n, bool on);
    void ClearFlag(int n) { SetFlag(n, false); }
    void ClearFlags() { mFlags = 0; }
    bool IsFlagSet(int n) const { return (mFlags >> n) & 1u; }
    bool IsButton() const { return IsFlagSet(FLAG_DETONATE) || IsFlagSet(FLAG_SCRAMBLE); }
    // No flag at all: an ordinary gem of its colour.
    bool IsPlain() const { return mFlags == 0; }

    // Colour steps and pulse of a Vevarez Iriri gem, by board update count.
    void UpdateVevarez(const int& tick);
    // The end-of-game shake and fall.
    void Shake();
    void GameOverFall();

    // The special kinds' own pictures, at the gem's place in grid pixels;
    // tick is the board's update count, which steps the animation cels.
    void DrawHyperGem(Graphics* g, const int& tick, const double& alpha);
    void DrawLaserGem(Graphics* g, const int& tick, const double& alpha);
    // The flame's two turning glows advance once per drawn frame: cosmetic.
    void DrawFlameGem(Graphics* g, const int& tick, const double& alpha);
    void DrawMultiplierGem(Graphics* g, const int& tick, const int& multiplier, const double& alpha);
    void DrawVevarezPiece(Graphics* g, const float& alpha);

    // Where the gem is drawn: top-left corner in board pixels.
    float mX = 0;
    float mY = 0;
    int mCol = 0;
    int mRow = 0;
    int mShakeX = 0;
    int mShakeY = 0;
    bool mDestroyed = false;
    int mDestroyCount = 0;
    bool mGlowing = false;
    double mGlow = 0;
    float mGlowPhase = 0;
    int mFlashTimer = 0;
    int mFlashCount = 0;
    int mHintDirCol = 0;
    int mHintDirRow = 0;
    // Light on the gem's nine facets this frame (eight edges, then the centre).
    float mFacetLight[9] = {};

    float mFallVelocity = 0;
    float mVelocityX = 0;
    CBoardLmx3* mBoard;
    int mId = 0;
    int mCreatedStamp = 0;
    CurvedVal mAlphaCurve;
    bool mElectrified = false;
    float mElectricity = 0;
    bool mNoPoints = false;
    bool mCanMatch = true;
    bool mTallied = false;
    bool mCanTrigger = true;
    int mSpecialDelay = 0;
    int mMoveCreditId = -1;
    int mMatchMoveId = -1;
    int mPopupId = -1;
    CurvedVal mMoveCurve;
    int mOldCol = 0;
    int mOldRow = 0;
    int mMadeSpecialStamp = 0;
    int mSwapStamp = -1;
    int mMovedStamp = 0;
    int mSavedColor = -1;
    int mColor = -1;
    unsigned mFlags = 0;
    int mDetonateTimer = 0;
    bool mSelected = false;
    int mValueIndex = 0;
    int mAnimFrame = 0;
    float mAnimSpeed = 0;
    CurvedVal mIndicatorAlpha;
    CurvedVal mIndicatorOffset;
    float mDrawOffsetX = 0;
    float mDrawOffsetY = 0;
    int mVevarezTick = 0;
    double mFlameAngle1 = 0;
    double mFlameAngle2 = 0;
    double mFlameFade = 0;
    int mHyperCel = 0;
    int mStarCel = 0;
    int mStarFrontCel = 0;
    int mCelTick = 0;
    float mVevarezPulse = 0;
    int mCycleColor = 0;
};

} // namespace Nuzo
