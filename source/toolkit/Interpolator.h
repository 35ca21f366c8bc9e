#pragma once
// The base of every key interpolator: the ease used between the current pair
// of keys, and whether it has been set up at least once.

#include "source/toolkit/EaseFunction.h"

namespace Nuzo {

class Interpolator {
public:
    EaseFunction mEaseFunction;
    bool mEaseReady = false;
};

} // namespace Nuzo
