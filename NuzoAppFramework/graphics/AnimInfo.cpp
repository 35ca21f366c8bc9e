/*
 * Turns an animation description into a timetable and looks up the cel for a time. FitsCels checks
 * the raw description, Compute then settles the frame order, delays and total, and GetCel reads
 * the result. After Compute, mNumCels counts frames shown, which may differ from the image's cels.
 */
#include "NuzoAppFramework/graphics/AnimInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace Nuzo {

namespace {

// Delays come from the manifest, so their total may pass what an int holds;
// the animation then runs for the longest time an int can count, and the
// frames beyond it never show.
int ClampedTotal(int64_t total) {
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

} // namespace

bool AnimInfo::FitsCels(int celCount, int imageCels) const {
    for (int cel : mFrameMap)
        if (cel < 0 || cel >= imageCels)
            return false;
    celCount = std::max(celCount, 1);
    // The count follows the choice Compute makes, so ping-pong over several cels takes precedence
    // over a given frame map.
    int64_t frames = celCount;
    if (mAnimType == AnimType_PingPong && celCount > 1)
        frames = 2 * int64_t{celCount} - 2;
    else if (!mFrameMap.empty())
        frames = static_cast<int64_t>(mFrameMap.size());
    return static_cast<int64_t>(mPerFrameDelay.size()) <= frames;
}

void AnimInfo::Compute(int celCount, int beginDelay, int endDelay) {
    mNumCels = std::max(celCount, 1);
    mFrameDelay = std::max(mFrameDelay, 1);

    if (mAnimType == AnimType_PingPong && mNumCels > 1) {
        mFrameMap.clear();
        for (int cel = 0; cel < mNumCels; ++cel)
            mFrameMap.push_back(cel);
        // The way back leaves out both end cels, so neither shows twice in a row when the
        // animation loops: 4 cels give 0 1 2 3 2 1.
        for (int cel = mNumCels - 2; cel >= 1; --cel)
            mFrameMap.push_back(cel);
    }
    if (!mFrameMap.empty())
        mNumCels = static_cast<int>(mFrameMap.size());

    if (beginDelay > 0) {
        if (mPerFrameDelay.empty())
            mPerFrameDelay.resize(1, 0);
        mPerFrameDelay[0] = beginDelay;
    }
    if (endDelay > 0) {
        // Growing the list here puts the end delay on the last frame. With a single frame it
        // replaces the begin delay.
        if (static_cast<int>(mPerFrameDelay.size()) < mNumCels)
            mPerFrameDelay.resize(static_cast<size_t>(mNumCels), 0);
        mPerFrameDelay[static_cast<size_t>(mNumCels - 1)] = endDelay;
    }

    if (mPerFrameDelay.empty()) {
        mTotalAnimTime = ClampedTotal(int64_t{mNumCels} * mFrameDelay);
    } else {
        // Gaps of 0 take the common delay: 3 frames with mFrameDelay 5 and a begin delay of 20
        // become 20, 5, 5, with a total of 30.
        mPerFrameDelay.resize(static_cast<size_t>(mNumCels), 0);
        for (int& delay : mPerFrameDelay)
            if (delay < 1)
                delay = mFrameDelay;
        mTotalAnimTime = ClampedTotal(std::accumulate(mPerFrameDelay.begin(), mPerFrameDelay.end(), int64_t{0}));
    }

    if (!mFrameMap.empty())
        mFrameMap.resize(static_cast<size_t>(mNumCels));
}

int AnimInfo::FrameAt(int time) const {
    if (mTotalAnimTime <= 0)
        return 0;
    int t = time % mTotalAnimTime;
    // The remainder of a negative time is negative, so it is moved up into the cycle: -3 in a
    // cycle of 30 becomes 27.
    if (t < 0)
        t += mTotalAnimTime;
    if (mPerFrameDelay.empty())
        return (t / mFrameDelay) % mNumCels;
    const int frames = static_cast<int>(mPerFrameDelay.size());
    for (int frame = 0; frame < frames; ++frame) {
        // Subtracting delays until the time goes below 0 finds the frame: with 20, 5, 5, time 22
        // leaves 2, then -3, so frame 1.
        t -= mPerFrameDelay[static_cast<size_t>(frame)];
        if (t < 0)
            return frame;
    }
    return frames - 1;
}

int AnimInfo::GetCel(int time) const {
    int frame;
    // A play-once animation holds its last frame from the end on; the other types start over.
    if (mAnimType == AnimType_Once && time >= mTotalAnimTime)
        frame = mNumCels - 1;
    else
        frame = FrameAt(time);
    if (mFrameMap.empty())
        return frame;
    return mFrameMap[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(mFrameMap.size()) - 1))];
}

} // namespace Nuzo
