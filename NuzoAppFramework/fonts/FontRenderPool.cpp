/*
 * Chains glyph commands into one linked list per order bucket, keeping the queueing order within
 * each.
 */
#include "NuzoAppFramework/fonts/FontRenderPool.h"

#include <algorithm>
#include <iterator>

namespace Nuzo {

CritSect gRenderCritSec;
RenderCommand gRenderCommandPool[kRenderCommandPoolSize];
RenderCommand* gRenderHead[kRenderOrderBuckets];
RenderCommand* gRenderTail[kRenderOrderBuckets];

int RenderBucketOf(long long order) {
    // Order 0 lands in bucket 128; -200 gives -72 and is clamped to 0, 500 gives 628 and is
    // clamped to 255.
    const long long bucket = order + kRenderOrderBuckets / 2;
    return static_cast<int>(std::clamp<long long>(bucket, 0, kRenderOrderBuckets - 1));
}

void ClearRenderBuckets() {
    std::fill(std::begin(gRenderHead), std::end(gRenderHead), nullptr);
    std::fill(std::begin(gRenderTail), std::end(gRenderTail), nullptr);
}

void QueueRenderCommand(RenderCommand* command, long long order) {
    const int bucket = RenderBucketOf(order);
    // Pool entries are reused, so a link from an earlier string must be cut.
    command->mNext = nullptr;
    if (gRenderTail[bucket] != nullptr)
        gRenderTail[bucket]->mNext = command;
    else
        gRenderHead[bucket] = command;
    gRenderTail[bucket] = command;
}

} // namespace Nuzo
