#pragma once
// The 91-symbol digit alphabet of curve strings: the characters "#" (35) to
// "~" (126) without the backslash, valued 0 to 90 in code order.

namespace Nuzo {

// The digit's value, or -1 for a character outside the alphabet.
constexpr int CurveDigitValue(char c) {
    const int code = static_cast<unsigned char>(c);
    if (code >= '#' && code <= '[')
        return code - '#';
    if (code >= ']' && code <= '~')
        return code - '#' - 1;
    return -1;
}

// The largest digit value; y values and advances are fractions of it, and
// three angle digits form a number in base 90.
constexpr int kCurveDigitMax = 90;

} // namespace Nuzo
