/*
 * Checks how an animation turns its type and delays into a frame map, a total time and the cel
 * shown at a given time. The type and delays are set first, Compute then derives the rest from the
 * cel count and the begin and end delays, and GetCel reads the derived values. Looping and
 * ping-pong animations wrap at the total time, while a once-only animation holds its last cel.
 */
#include "NuzoAppFramework/graphics/AnimInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace Nuzo {
namespace {

TEST(AnimInfoTest, PingPongBuildsItsFrameMap) {
    AnimInfo anim;
    anim.mAnimType = AnimInfo::AnimType_PingPong;
    anim.mFrameDelay = 10;
    anim.Compute(4, 0, 0);
    // The way back leaves out both end cels so that neither shows twice in a row: 4 forward plus 2
    // back is 6 entries, or 60 at 10 each. With two cels nothing lies between the ends, so the map
    // below is just forward.
    EXPECT_EQ(anim.mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(anim.mNumCels, 6);
    EXPECT_EQ(anim.mTotalAnimTime, 60);

    AnimInfo two;
    two.mAnimType = AnimInfo::AnimType_PingPong;
    two.Compute(2, 0, 0);
    EXPECT_EQ(two.mFrameMap, (std::vector<int>{0, 1}));
}

TEST(AnimInfoTest, BeginAndEndDelaysWidenTheirFrames) {
    AnimInfo anim;
    anim.mFrameDelay = 10;
    anim.Compute(3, 5, 20);
    // The begin delay replaces the first entry and the end delay the last, giving 5 + 10 + 20 =
    // 35.
    EXPECT_EQ(anim.mPerFrameDelay, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(anim.mTotalAnimTime, 35);
}

// Delays a manifest may give whose total an int cannot hold: the total stops
// at the largest int (the first frame then lasts as long as an int counts).
TEST(AnimInfoTest, HugeDelaysStopTheTotalAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    AnimInfo even;
    even.mFrameDelay = kMax;
    even.Compute(3, 0, 0);

    AnimInfo perFrame;
    perFrame.mPerFrameDelay = {kMax, 1};
    perFrame.Compute(2, 0, 0);

    AnimInfo edges;
    edges.Compute(3, kMax, kMax);

    struct Row {
        const char* name;
        AnimInfo const& anim;
    } const rows[] = {
        {"frame delay times cels", even},
        {"per-frame delays", perFrame},
        {"begin and end delays", edges},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.anim.mTotalAnimTime, kMax);
        EXPECT_EQ(row.anim.GetCel(0), 0);
        // This is the last time before the total, and the first cel is still showing.
        EXPECT_EQ(row.anim.GetCel(kMax - 1), 0);
    }
}

TEST(AnimInfoTest, CelAtATime) {
    AnimInfo pingPong;
    pingPong.mAnimType = AnimInfo::AnimType_PingPong;
    pingPong.mFrameDelay = 10;
    pingPong.Compute(4, 0, 0);

    AnimInfo delayed;
    delayed.mFrameDelay = 10;
    delayed.Compute(3, 5, 20);

    AnimInfo once;
    once.mAnimType = AnimInfo::AnimType_Once;
    once.mFrameDelay = 10;
    once.Compute(3, 0, 0);

    AnimInfo looping;
    looping.mFrameDelay = 0; // raised to 1
    looping.Compute(3, 0, 0);

    // Ping-pong time 45 falls in map entry 4, which is cel 2, and 65 wraps to 5. The delayed cels
    // end at 5, 15 and 35, so 14 is cel 1, 15 is cel 2 and 39 wraps to 4.
    struct Row {
        const char* name;
        AnimInfo const& anim;
        int time;
        int cel;
    } const rows[] = {
        {"ping-pong on its way back", pingPong, 45, 2},
        {"ping-pong wraps round", pingPong, 65, 0},
        {"short first frame ends", delayed, 14, 1},
        {"long last frame starts", delayed, 15, 2},
        {"delays wrap round", delayed, 35 + 4, 0},
        {"once, still running", once, 15, 1},
        {"once, at its end holds the last cel", once, 30, 2},
        {"once, long after its end", once, 1000, 2},
        {"zero delay counts as one", looping, 4, 1},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.anim.GetCel(row.time), row.cel);
    }
}

} // namespace
} // namespace Nuzo
