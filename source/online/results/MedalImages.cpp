#include "source/online/results/MedalImages.h"

namespace Nuzo {

namespace {

// The atlas numbers: medal 0, then medals 1 to 20, of each kind.
constexpr int kMedal0ImageId = 10117;
constexpr int kMedal1ImageId = 10118;
constexpr int kGoldMedal0ImageId = 10138;
constexpr int kGoldMedal1ImageId = 10139;

int ImageId(int index, int medal0Id, int medal1Id) {
    return index >= 0 && index < kMedalImageCount ? medal1Id + index : medal0Id;
}

} // namespace

int MedalImageId(int index) { return ImageId(index, kMedal0ImageId, kMedal1ImageId); }

int GoldMedalImageId(int index) { return ImageId(index, kGoldMedal0ImageId, kGoldMedal1ImageId); }

} // namespace Nuzo
