#pragma once
// The board's particle records: a flash (a burst of an explosion cel sheet,
// shown after a delay) and a shard (a gem fragment falling under gravity, or
// a spark slowing down as it fades). Both are in widget pixels and owned by
// the board's lists.

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

struct Effect {
    int mKind = 0;
    int mX = 0;
    int mY = 0;
    int mFrame = 0; // cel 0-20; cel 0 is never shown
    int mDelay = 0; // ticks before it animates
};

struct Shard {
    enum { KIND_FRAGMENT = 0, KIND_SPARK = 2 };
    int mKind = KIND_FRAGMENT;
    Color mTint = Color(255, 255, 255);
    float mX = 0;
    float mY = 0;
    int mFrame = 0;      // cel 0-39
    int mFrameTicks = 1; // update ticks per cel
    float mDX = 0;
    float mDY = 0;
    float mGravity = 1.0f;
    bool mHueCycle = false;
    int mHue = 0;
};

} // namespace Nuzo
