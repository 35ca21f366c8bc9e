/*
 * Looks up a rotation's angles in a constant table behind a range check.
 */
#include "platform/sdl/RotationTable.h"

namespace Nuzo {

// Indexed [from][to]. From 2 to 4 ends at 270 rather than -90, so the sweep from 180 is 90
// degrees, not 270.
const RotationAngles RotationTab[5][5] = {
    {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {0, 0}},
    {{-1, -1}, {0, 0}, {0, 180}, {0, 90}, {0, -90}},
    {{-1, -1}, {180, 0}, {0, 0}, {180, 90}, {180, 270}},
    {{-1, -1}, {90, 0}, {90, 180}, {0, 0}, {90, -90}},
    {{-1, -1}, {-90, 0}, {-90, -180}, {-90, 90}, {0, 0}},
};

RotationAngles RotationFor(int from, int to) {
    if (from < 0 || from > 4 || to < 0 || to > 4) return {-1, -1};
    return RotationTab[from][to];
}

} // namespace Nuzo
