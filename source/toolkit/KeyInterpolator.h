#pragma once
// Values keyed by integer update tick, read at any fractional tick. Between
// two keys the value tweens when the later key interpolates (else it steps
// at the later key), eased by the keys' rest flags: a key that eases is a
// point where the motion is at rest. Before the first key the first value
// holds, at and after the last key the last value.
//
// A cursor remembers the segment of the previous read, so reading at steadily
// increasing ticks walks the key map one step per key passed, and the ease is
// set up again only when the segment changes. Reading allocates nothing.

#include "source/toolkit/Interpolator.h"
#include "source/toolkit/KeyValueBlend.h"

#include <iterator>
#include <map>

namespace Nuzo {

template <typename T>
struct TypedKey {
    int mTick = 0;
    bool mEase = false;         // the motion is at rest at this key
    bool mInterpolate = false;  // tween from the previous key; false steps
    T mValue{};
};

template <typename T>
class KeyInterpolator : public Interpolator {
public:
    KeyInterpolator() : mCursor(mKeys.end()) {}
    // Copies keep their own cursor on the same key of their own map.
    KeyInterpolator(const KeyInterpolator& other)
        : Interpolator(other), mKeys(other.mKeys), mCursor(CursorLike(other)) {}
    KeyInterpolator& operator=(const KeyInterpolator& other) {
        if (this != &other) {
            Interpolator::operator=(other);
            mKeys = other.mKeys;
            mCursor = CursorLike(other);
        }
        return *this;
    }

    // Adds the key, or overwrites the key already at that tick, and moves the
    // cursor to it.
    void SetKey(int tick, const T& value, bool ease, bool interpolate) {
        TypedKey<T>& key = mKeys[tick];
        key.mTick = tick;
        key.mValue = value;
        key.mEase = ease;
        key.mInterpolate = interpolate;
        mCursor = mKeys.find(tick);
    }

    // The value at a fractional tick; a default value when there is no key.
    T operator()(float tick) {
        if (mKeys.empty())
            return T{};
        if (mCursor == mKeys.end())
            mCursor = mKeys.begin();
        bool needSetup = !mEaseReady;
        auto next = std::next(mCursor);
        while (next != mKeys.end() && tick >= static_cast<float>(next->first)) {
            mCursor = next++;
            needSetup = true;
        }
        while (mCursor != mKeys.begin() && tick < static_cast<float>(mCursor->first)) {
            next = mCursor--;
            needSetup = true;
        }
        const TypedKey<T>& from = mCursor->second;
        if (next == mKeys.end() || tick < static_cast<float>(from.mTick))
            return from.mValue;
        const TypedKey<T>& to = next->second;
        if (needSetup) {
            mEaseFunction.setup(from.mEase ? 0.0f : 1.0f, to.mEase ? 0.0f : 1.0f, 0.5f, 0.5f);
            mEaseReady = true;
        }
        if (!to.mInterpolate)
            return from.mValue;
        const float fraction = (tick - static_cast<float>(from.mTick)) /
                               static_cast<float>(to.mTick - from.mTick);
        return KeyValueBlend(from.mValue, to.mValue, mEaseFunction(fraction));
    }

    int LastTick() const { return mKeys.empty() ? 0 : mKeys.rbegin()->first; }
    bool Empty() const { return mKeys.empty(); }
    void Clear() {
        mKeys.clear();
        mCursor = mKeys.end();
    }

    std::map<int, TypedKey<T>> mKeys;
    typename std::map<int, TypedKey<T>>::iterator mCursor;

private:
    typename std::map<int, TypedKey<T>>::iterator CursorLike(const KeyInterpolator& other) {
        return other.mCursor == other.mKeys.end() ? mKeys.end() : mKeys.find(other.mCursor->first);
    }
};

} // namespace Nuzo
