#pragma once
// An axis-aligned rectangle of x (left), y (top), width and height. It covers
// x <= px < x + width and y <= py < y + height: the right and bottom edges are
// outside, so a rectangle of width or height 0 covers nothing.

#include <algorithm>

#include "NuzoAppFramework/geometry/Point.h"

namespace Nuzo {

template <typename T>
class TRect {
public:
    constexpr TRect() : mX(0), mY(0), mWidth(0), mHeight(0) {}
    constexpr TRect(T x, T y, T width, T height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // The common part of both rectangles. Rectangles that only touch give a
    // zero-width (or zero-height) result that keeps its left and top; apart
    // ones give the all-zero rectangle.
    constexpr TRect Intersection(TRect const& other) const {
        T left = std::max(mX, other.mX);
        T right = std::min(mX + mWidth, other.mX + other.mWidth);
        T top = std::max(mY, other.mY);
        T bottom = std::min(mY + mHeight, other.mY + other.mHeight);
        if (right - left < 0 || bottom - top < 0)
            return TRect();
        return TRect(left, top, right - left, bottom - top);
    }

    // The hit-test rule: left and top edges inside, right and bottom outside.
    constexpr bool Contains(T px, T py) const {
        return px >= mX && px < mX + mWidth && py >= mY && py < mY + mHeight;
    }
    constexpr bool Contains(TPoint<T> const& point) const { return Contains(point.mX, point.mY); }

    // The overlap rule: rectangles that only share an edge do not overlap.
    constexpr bool Intersects(TRect const& other) const {
        return mX < other.mX + other.mWidth && other.mX < mX + mWidth && mY < other.mY + other.mHeight &&
               other.mY < mY + mHeight;
    }

    constexpr bool operator==(TRect const& other) const = default;

    T mX;
    T mY;
    T mWidth;
    T mHeight;
};

} // namespace Nuzo
