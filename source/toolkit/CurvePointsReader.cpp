/*
 * Walks the text once from left to right: ReadAll alternates separators and points, and both take
 * their digits through NextDigit, which moves the shared position on.
 */
#include "source/toolkit/CurvePointsReader.h"

#include "source/toolkit/CurveDigit.h"

#include <algorithm>

namespace Nuzo {

int CurvePointsReader::NextDigit() {
    if (mPos >= mText.size())
        return -1;
    return CurveDigitValue(mText[mPos++]);
}

bool CurvePointsReader::ReadPoint(float x, CurvedVal::DataPoint& point) {
    const int y = NextDigit();
    if (y < 0)
        return false;
    point = {x, static_cast<float>(y) / static_cast<float>(kCurveDigitMax), 0.0f};
    if (!mWithAngles)
        return true;
    int turns = 0;
    for (int i = 0; i < 3; ++i) {
        const int digit = NextDigit();
        if (digit < 0)
            return false;
        turns = turns * kCurveDigitMax + digit;
    }
    // Digits 22, 45 and 0 make 22 * 8100 + 45 * 90 = 182250, a quarter of 729000, so 90 degrees.
    point.mAngle = static_cast<float>(turns) * 360.0f / 729000.0f;
    return true;
}

bool CurvePointsReader::ReadSeparator(float& x) {
    while (mPos < mText.size() && mText[mPos] == ' ') {
        x += 0.1f;
        ++mPos;
    }
    const int advance = NextDigit();
    if (advance < 0)
        return false;
    // Two spaces and then digit 45 move x on by 0.1 + 0.1 + 0.05 = 0.25.
    x += static_cast<float>(advance) / static_cast<float>(kCurveDigitMax) * 0.1f;
    x = std::min(x, 1.0f);
    return true;
}

std::vector<CurvedVal::DataPoint> CurvePointsReader::ReadAll() {
    std::vector<CurvedVal::DataPoint> points;
    float x = 0.0f;
    CurvedVal::DataPoint point{};
    if (!ReadPoint(x, point))
        return points;
    points.push_back(point);
    while (mPos < mText.size()) {
        // A point cut short in its angles is already partly written, so the loop must end before
        // it is added.
        if (!ReadSeparator(x) || !ReadPoint(x, point))
            break;
        points.push_back(point);
    }
    return points;
}

} // namespace Nuzo
