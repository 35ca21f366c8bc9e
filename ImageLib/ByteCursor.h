#pragma once
// Reads little-endian fields from bytes in memory without running past them.

#include <cstddef>
#include <cstdint>

namespace ImageLib {

class ByteCursor {
public:
    ByteCursor(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    bool AtEnd() const { return mOffset >= mSize; }
    std::size_t Remaining() const { return mSize - mOffset; }

    // The next byte, or -1 at the end.
    int ReadByte() { return AtEnd() ? -1 : mData[mOffset++]; }
    // An unsigned 16-bit field, or -1 when fewer than two bytes are left.
    int ReadUInt16() {
        if (Remaining() < 2)
            return -1;
        const int value = mData[mOffset] | (mData[mOffset + 1] << 8);
        mOffset += 2;
        return value;
    }
    // Copies count bytes; false (copying nothing) when fewer are left.
    bool Read(uint8_t* out, std::size_t count) {
        if (Remaining() < count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = mData[mOffset + i];
        mOffset += count;
        return true;
    }
    // Skips count bytes; false when fewer are left.
    bool Skip(std::size_t count) {
        if (Remaining() < count)
            return false;
        mOffset += count;
        return true;
    }

private:
    const uint8_t* mData;
    std::size_t mSize;
    std::size_t mOffset = 0;
};

} // namespace ImageLib
