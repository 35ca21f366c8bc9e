/*
 * Maps a gem colour number to its atlas image through two fixed tables and one shared range check.
 * The tables hold the addresses of the global image pointers, not their values, so each call
 * returns whatever image the global holds at that moment.
 */
#include "source/board/GemImages.h"

#include "AtlasResources/AtlasImageGlobals.h"

namespace Nuzo {

namespace {

constexpr int kGemColours = 7;

Image* Pick(Image* const* const (&images)[kGemColours], int color) {
    return color >= 0 && color < kGemColours ? *images[color] : nullptr;
}

} // namespace

Image* GemImage(int color) {
    static Image* const* const gems[kGemColours] = {&IMAGE_GEM0, &IMAGE_GEM1, &IMAGE_GEM2, &IMAGE_GEM3,
                                                    &IMAGE_GEM4, &IMAGE_GEM5, &IMAGE_GEM6};
    return Pick(gems, color);
}

Image* GemShrinkImage(int color) {
    static Image* const* const shrinks[kGemColours] = {&IMAGE_GEM0_SHRINK, &IMAGE_GEM1_SHRINK, &IMAGE_GEM2_SHRINK,
                                                       &IMAGE_GEM3_SHRINK, &IMAGE_GEM4_SHRINK, &IMAGE_GEM5_SHRINK,
                                                       &IMAGE_GEM6_SHRINK};
    return Pick(shrinks, color);
}

} // namespace Nuzo
