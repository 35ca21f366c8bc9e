#pragma once
// One gem of the classic board. A plain record with no virtual functions and
// no base: saved games write its 220 bytes unchanged, so the field order,
// widths and padding below are a file format as well (little-endian, 32-bit
// fields on 4-byte boundaries, the double on an 8-byte boundary).

#include <cstdint>

namespace Nuzo {

inline constexpr int kHyperCubeColor = 10;
inline constexpr int kGemCellSize = 40;

#pragma pack(push, 4)
class CPieceLmx2 {
public:
    CPieceLmx2();

    // True when (x, y), or one of the eight points slop away from it, lies in
    // the gem's 40 x 40 cell (right and bottom edges excluded).
    bool ContainsPoint(int x, int y, int slop) const;

    bool IsHyperCube() const { return mColor == kHyperCubeColor; }

    int mColor;              // 0 yellow .. 6 green; 10 hyper cube
    float mX;                // cell position in board pixels
    float mY;
    float mZ;                // depth; raised by end-of-game animation and lightning
    int mCol;
    int mRow;
    float mVelX;
    float mFallVelocity;     // pixels per tick, downward positive
    float mVelZ;
    int32_t mReserved1[2];
    bool mIsElectrified;
    uint8_t mPad1[3];
    float mElectricCharge;
    float mLight[9];         // recomputed by every frame's drawing
    int mBombCounter;        // bomb gem kinds only; 0 on this board
    int mMoveStamp;          // update count of the last move
    int mColorChangeStamp;   // update count of the last colour change
    int mOldColor;           // colour before that change
    int32_t mBombOffset[2];
    bool mIsPower;
    uint8_t mPad2[3];
    int mPowerStamp;         // update count at which it became a power gem
    int mDetonateTimer;      // ticks to a pending detonation; primed while not 0
    int mSwapOffsetX;        // offset from the swap midpoint when the swap began
    int mSwapOffsetY;
    int mSwapDCol;           // cell step of the swap in progress
    int mSwapDRow;
    bool mGlowActive;
    uint8_t mPad3[3];
    double mGlowValue;
    float mGlowPhase;
    bool mIsClearing;
    uint8_t mPad4[3];
    int mClearTimer;
    int mAnimFrame;
    int mHintTicks;          // ticks the hint marker stays on the gem
    int mHintFrame;
    int mHintDCol;           // hint arrow direction; 0, 0 draws no arrow
    int mHintDRow;
    int mHyperState;         // 0 none, 1 the fired cube, 2 the gem it was swapped with
    int mHyperDelay;
    float mHyperCharge;
    int32_t mReserved2[6];
};
#pragma pack(pop)

static_assert(sizeof(CPieceLmx2) == 220, "the gem record is a saved-game format");

} // namespace Nuzo
