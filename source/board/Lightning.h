#pragma once
// One bolt of a fired hyper cube: eight points from start to end, each with
// two edge positions in widget pixels, an age from 0 to 1 and a sideways pull.

namespace Nuzo {

struct LightningPoint {
    float mX[2];
    float mY[2];
};

struct Lightning {
    static constexpr int kPointCount = 8;
    LightningPoint mPoints[kPointCount] = {};
    float mAge = 0;
    float mPullX = 0;
    float mPullY = 0;
};

} // namespace Nuzo
