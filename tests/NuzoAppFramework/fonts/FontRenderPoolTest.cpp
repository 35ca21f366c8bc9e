// The order buckets of queued glyphs: order 0 in the middle, everything
// beyond either end in the end buckets, and queue order kept inside a bucket.
#include <gtest/gtest.h>

#include <climits>

#include "NuzoAppFramework/fonts/FontRenderPool.h"

namespace Nuzo {
namespace {

TEST(FontRenderPoolTest, OrdersBeyondTheRangeShareTheEndBuckets) {
    struct Row {
        const char* name;
        long long order;
        int bucket;
    } const rows[] = {
        {"zero", 0, 128},         {"highest own bucket", 127, 255}, {"200", 200, 255},
        {"lowest own bucket", -128, 0}, {"-300", -300, 0},         {"sum of two extreme orders", 2LL * INT_MAX, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RenderBucketOf(row.order), row.bucket);
    }
}

TEST(FontRenderPoolTest, BucketKeepsTheQueueOrder) {
    CritSectLock lock(gRenderCritSec);
    ClearRenderBuckets();
    RenderCommand first, second, other;
    QueueRenderCommand(&first, 5);
    QueueRenderCommand(&other, -5);
    QueueRenderCommand(&second, 5);
    EXPECT_EQ(gRenderHead[133], &first);
    EXPECT_EQ(first.mNext, &second);
    EXPECT_EQ(second.mNext, nullptr);
    EXPECT_EQ(gRenderTail[133], &second);
    EXPECT_EQ(gRenderHead[123], &other);
    ClearRenderBuckets();
    EXPECT_EQ(gRenderHead[133], nullptr);
}

} // namespace
} // namespace Nuzo
