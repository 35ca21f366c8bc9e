/*
 * Maps small numbers to images through fixed tables, with one bounds-checked pick behind all the
 * lookups. The tables hold the addresses of the image globals, not their values, so a lookup gives
 * whatever the global holds at the time of the call. It therefore gives null while that global is
 * null, as well as for a number out of range.
 */
#include "source/turbo/TurboImages.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"

#include <cstddef>

namespace Nuzo {

namespace {

// N is taken from the table's own type, so adding an entry widens the accepted range without
// another change.
template <std::size_t N>
Image* Pick(Image** const (&table)[N], int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? *table[index] : nullptr;
}

Image** const kStars[] = {&IMAGE_STAR_GEM0, &IMAGE_STAR_GEM1, &IMAGE_STAR_GEM2, &IMAGE_STAR_GEM3,
                          &IMAGE_STAR_GEM4, &IMAGE_STAR_GEM5, &IMAGE_STAR_GEM6};
Image** const kPucks[] = {&IMAGE_GEM_MULTIPLIER0, &IMAGE_GEM_MULTIPLIER1, &IMAGE_GEM_MULTIPLIER2,
                          &IMAGE_GEM_MULTIPLIER3, &IMAGE_GEM_MULTIPLIER4, &IMAGE_GEM_MULTIPLIER5,
                          &IMAGE_GEM_MULTIPLIER6};
Image** const kNumbers[] = {&IMAGE_MULTIPLIER1X, &IMAGE_MULTIPLIER2X, &IMAGE_MULTIPLIER3X, &IMAGE_MULTIPLIER4X,
                            &IMAGE_MULTIPLIER5X, &IMAGE_MULTIPLIER6X, &IMAGE_MULTIPLIER7X, &IMAGE_MULTIPLIER8X};
Image** const kLasercatNumbers[] = {&IMAGE_MULTIPLIER_LASERCAT_1X, &IMAGE_MULTIPLIER_LASERCAT_2X,
                                    &IMAGE_MULTIPLIER_LASERCAT_3X, &IMAGE_MULTIPLIER_LASERCAT_4X,
                                    &IMAGE_MULTIPLIER_LASERCAT_5X, &IMAGE_MULTIPLIER_LASERCAT_6X,
                                    &IMAGE_MULTIPLIER_LASERCAT_7X, &IMAGE_MULTIPLIER_LASERCAT_8X};

} // namespace

Image* TurboStarGemImage(int color) { return Pick(kStars, color); }
Image* TurboMultiplierGemImage(int color) { return Pick(kPucks, color); }
// Multipliers count from 1 and the table from 0: 8 reads entry 7, while 0 and 9 become -1 and 8
// and give null.
Image* TurboMultiplierNumberImage(int multiplier) { return Pick(kNumbers, multiplier - 1); }
Image* TurboLasercatNumberImage(int multiplier) { return Pick(kLasercatNumbers, multiplier - 1); }

int WidthOf(const Image* image) { return image ? image->GetWidth() : 0; }
int HeightOf(const Image* image) { return image ? image->GetHeight() : 0; }

} // namespace Nuzo
