#pragma once
// A point with coordinates of type T: int for polygon corners and widget
// positions, double where the game needs fractions.

namespace Nuzo {

template <typename T>
class TPoint {
public:
    constexpr TPoint() : mX(0), mY(0) {}
    constexpr TPoint(T x, T y) : mX(x), mY(y) {}

    constexpr bool operator==(TPoint const& other) const = default;

    T mX;
    T mY;
};

} // namespace Nuzo
