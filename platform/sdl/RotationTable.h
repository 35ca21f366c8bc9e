#pragma once
// Start and end angles (degrees) of the rotation animation from one
// interface orientation to another. Row 0 and column 0 (no orientation) hold
// -1 except from 0 to 4.

namespace Nuzo {

struct RotationAngles {
    float start;
    float end;
};

extern const RotationAngles RotationTab[5][5];

// The entry for a pair of orientations; {-1, -1} outside 0 to 4.
RotationAngles RotationFor(int from, int to);

} // namespace Nuzo
