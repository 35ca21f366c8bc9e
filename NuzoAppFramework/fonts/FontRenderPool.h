#pragma once
// The glyph commands that every font drawing call fills and then draws by
// order bucket: a fixed pool shared by all fonts, so drawing allocates
// nothing. gRenderCritSec guards the pool and the buckets for a whole call.

#include "NuzoAppFramework/core/CritSect.h"
#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

class Image;

struct RenderCommand {
    Image* mImage = nullptr; // null draws nothing
    int mDestX = 0;
    int mDestY = 0;
    TRect<int> mSrcRect;
    int mDrawMode = -1; // -1 keeps the context's mode
    Color mColor;
    bool mAlphaCorrection = true; // carried, not used
    RenderCommand* mNext = nullptr;
};

constexpr int kRenderCommandPoolSize = 4096;
constexpr int kRenderOrderBuckets = 256;

extern CritSect gRenderCritSec;
extern RenderCommand gRenderCommandPool[kRenderCommandPoolSize];
extern RenderCommand* gRenderHead[kRenderOrderBuckets];
extern RenderCommand* gRenderTail[kRenderOrderBuckets];

// The bucket of a draw order: order 0 is the middle one, and orders beyond
// either end share the first or the last bucket.
int RenderBucketOf(long long order);
// Empties every bucket. The caller holds gRenderCritSec.
void ClearRenderBuckets();
// Appends a command to the end of its bucket. The caller holds gRenderCritSec.
void QueueRenderCommand(RenderCommand* command, long long order);

} // namespace Nuzo
