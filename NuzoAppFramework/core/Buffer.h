#pragma once
// Growable byte buffer with typed little-endian reads and writes. It is the
// in-memory image of every binary file (profile, saved games): the byte order
// and the two string layouts below are part of those files' formats.
//
// Positions are counted in bits. Every operation in this system moves them by
// whole bytes, but a position that is not a multiple of 8 is honoured: the
// byte at such a position straddles two stored bytes.
//
// Narrow string: 16-bit byte count, then the bytes.
// UTF-8 string:  16-bit character count, then the characters as UTF-8.
// Reads past the end give 0, false, zero-padded or cut strings; nothing throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // Replaces the content by a copy of the bytes; positions stay as they are.
    void SetData(const void* data, int32_t count);
    void Clear();
    void SeekFront() const { mReadBitPos = 0; }

    const uint8_t* GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }
    int32_t GetDataLen() const { return ClampedToInt32((mDataBitSize + 7) / 8); }

    void WriteByte(uint8_t value);
    void WriteBytes(const void* data, int32_t count);
    void WriteBoolean(bool value);
    void WriteShort(int16_t value);
    void WriteLong(int32_t value);
    void WriteString(const std::string& value);
    void WriteUTF8String(const std::wstring& value);

    uint8_t ReadByte() const;
    void ReadBytes(void* data, int32_t count) const;
    bool ReadBoolean() const;
    int16_t ReadShort() const;
    int32_t ReadLong() const;
    std::string ReadString() const;
    std::wstring ReadUTF8String() const;

    int32_t GetReadBitPos() const { return ClampedToInt32(mReadBitPos); }
    int32_t GetWriteBitPos() const { return ClampedToInt32(mWriteBitPos); }

private:
    void AlignWriteToByte();
    void AlignReadToByte() const;
    // Decodes one UTF-8 character at byte index `at` with `remaining` bytes
    // available; returns the bytes used, 0 when the sequence must stop the read.
    int DecodeUTF8Char(size_t at, size_t remaining, uint32_t& out) const;
    // Sizes and positions are kept in size_t, so a large buffer's bit count
    // cannot overflow; the 32-bit accessors saturate instead of wrapping.
    static int32_t ClampedToInt32(size_t value) {
        return value > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
    }

    std::vector<uint8_t> mData;
    size_t mDataBitSize = 0;
    mutable size_t mReadBitPos = 0;
    size_t mWriteBitPos = 0;
};

} // namespace Nuzo
