#pragma once
// Reads the points part of a curve string: a point, then any number of
// (separator, point). A point is one y digit (y = value / 90), followed in a
// Hermite curve by three angle digits in base 90 (a full turn is 729000). A
// separator is any number of spaces, each moving x on by 0.1, then one
// advance digit moving x on by value / 90 * 0.1; x never passes 1. The first
// point is at x = 0.
//
// Reading stops at the first character that does not fit this shape (a
// character outside the digit alphabet, a point or separator cut short by
// the end of the text); the points read before it are kept.

#include "source/toolkit/CurvedVal.h"

#include <string_view>
#include <vector>

namespace Nuzo {

class CurvePointsReader {
public:
    CurvePointsReader(std::string_view text, bool withAngles) : mText(text), mWithAngles(withAngles) {}

    std::vector<CurvedVal::DataPoint> ReadAll();

private:
    bool ReadPoint(float x, CurvedVal::DataPoint& point);
    bool ReadSeparator(float& x);
    int NextDigit();

    std::string_view mText;
    bool mWithAngles;
    std::size_t mPos = 0;
};

} // namespace Nuzo
