/*
 * Packs typed values into a byte vector and unpacks them again. Every Write method ends in
 * WriteByte and the fixed-size reads in ReadByte, so those two alone deal with unaligned
 * positions; the UTF-8 reader aligns first and then decodes straight from mData. Reading and
 * writing keep separate positions, so a freshly written buffer can be read from its start. No type
 * tags are stored, so values must be read in the order they were written.
 */
#include "NuzoAppFramework/core/Buffer.h"

namespace Nuzo {

// The source must not lie inside this buffer's own storage, which vector::assign forbids. After
// earlier reads, call SeekFront to read the new content from its start.
void Buffer::SetData(const void* data, int32_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (count <= 0 || bytes == nullptr) {
        mData.clear();
        mDataBitSize = 0;
        return;
    }
    mData.assign(bytes, bytes + count);
    mDataBitSize = static_cast<size_t>(count) * 8;
}

void Buffer::Clear() {
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

void Buffer::WriteByte(uint8_t value) {
    const unsigned k = mWriteBitPos % 8;
    if (k == 0) {
        mData.push_back(value);
    } else {
        // At bit position 3, writing 0xFF ORs 0xF8 into the last byte and appends 0x07. The OR
        // relies on the unused high bits of that last byte still being zero.
        mData[mWriteBitPos / 8] |= static_cast<uint8_t>(value << k);
        mData.push_back(static_cast<uint8_t>(value >> (8 - k)));
    }
    mWriteBitPos += 8;
    if (mDataBitSize < mWriteBitPos) mDataBitSize = mWriteBitPos;
}

void Buffer::WriteBytes(const void* data, int32_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i) WriteByte(bytes[i]);
}

void Buffer::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void Buffer::WriteShort(int16_t value) {
    // Unsigned, so that the shift brings in no sign bits: -2 is 0xFFFE and is stored as FE FF.
    uint16_t v = static_cast<uint16_t>(value);
    WriteByte(static_cast<uint8_t>(v & 0xFF));
    WriteByte(static_cast<uint8_t>(v >> 8));
}

void Buffer::WriteLong(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// The length comes from size(), so zero bytes inside the string are kept.
void Buffer::WriteString(const std::string& value) {
    WriteShort(static_cast<int16_t>(static_cast<uint16_t>(value.size() & 0xFFFF)));
    WriteBytes(value.data(), static_cast<int32_t>(value.size()));
}

namespace {
// Characters above U+10FFFF have no encoding here; they are left out of both
// the count and the bytes so that the reader decodes exactly what was counted.
bool IsEncodable(wchar_t c) { return static_cast<uint32_t>(c) < 0x110000; }
} // namespace

void Buffer::WriteUTF8String(const std::wstring& value) {
    // The reader aligns at the same point, so both sides skip the same padding bits.
    AlignWriteToByte();
    uint16_t count = 0;
    for (wchar_t c : value)
        if (IsEncodable(c)) ++count;
    WriteByte(static_cast<uint8_t>(count & 0xFF));
    WriteByte(static_cast<uint8_t>(count >> 8));
    for (wchar_t wc : value) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c <= 0x7F) {
            WriteByte(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            WriteByte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            WriteByte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+20AC takes this branch and becomes E2 82 AC.
            WriteByte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            WriteByte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            WriteByte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            WriteByte(static_cast<uint8_t>(0xF0 | (c >> 18)));
            WriteByte(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            WriteByte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            WriteByte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }
}

uint8_t Buffer::ReadByte() const {
    const size_t p = mReadBitPos;
    // Rounding up also covers the second byte an unaligned read needs: with 3 bytes stored,
    // position 16 is readable but 17 is not. A refused read leaves the position where it was.
    if ((p + 7) / 8 >= mData.size()) return 0;
    const unsigned k = p % 8;
    uint8_t result;
    if (k == 0) {
        result = mData[p / 8];
    } else {
        result = static_cast<uint8_t>((mData[p / 8] >> k) | (mData[p / 8 + 1] << (8 - k)));
    }
    mReadBitPos += 8;
    return result;
}

void Buffer::ReadBytes(void* data, int32_t count) const {
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i) bytes[i] = ReadByte();
}

bool Buffer::ReadBoolean() const { return ReadByte() != 0; }

int16_t Buffer::ReadShort() const {
    // Two statements, because the operands of a single | expression could be evaluated in either
    // order and swap the bytes.
    uint16_t lo = ReadByte();
    uint16_t hi = ReadByte();
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

int32_t Buffer::ReadLong() const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(v);
}

std::string Buffer::ReadString() const {
    int16_t length = ReadShort();
    if (length <= 0) return std::string();
    std::string result(static_cast<size_t>(length), '\0');
    for (int16_t i = 0; i < length; ++i) result[static_cast<size_t>(i)] = static_cast<char>(ReadByte());
    return result;
}

// Rounds up to a multiple of 8: 11 becomes 16, and 16 stays. The partly filled byte is already
// stored, so the next append lands at the right index.
void Buffer::AlignWriteToByte() { mWriteBitPos = (mWriteBitPos + 7) / 8 * 8; }

void Buffer::AlignReadToByte() const { mReadBitPos = (mReadBitPos + 7) / 8 * 8; }

int Buffer::DecodeUTF8Char(size_t at, size_t remaining, uint32_t& out) const {
    uint8_t lead = mData[at];
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    int continuation;
    uint32_t value;
    if (lead < 0xC0) return 0;
    // The lead byte gives the number of continuation bytes and the top bits of the value. E2 82 AC
    // starts with value 2, then goes to 0x82 and 0x20AC.
    if (lead < 0xE0) { continuation = 1; value = lead & 0x1F; }
    else if (lead < 0xF0) { continuation = 2; value = lead & 0x0F; }
    else if (lead < 0xF8) { continuation = 3; value = lead & 0x07; }
    else if (lead < 0xFC) { continuation = 4; value = lead & 0x03; }
    else return 0;

    // The extra 1 is the lead byte; a sequence cut off by the end of the data is refused before
    // any byte beyond it is touched.
    if (static_cast<size_t>(continuation) + 1 > remaining) return 0;
    for (int i = 1; i <= continuation; ++i) {
        uint8_t byte = mData[at + i];
        if ((byte & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    uint8_t second = mData[at + 1];
    // Refuses values written in more bytes than they need: C0 80 would give 0, which is the single
    // byte 00. After E0 the second byte must be at least A0, as E0 A0 80 is 0x800, the first value
    // that needs three bytes.
    bool overlong = (continuation == 1 && (lead & 0x3E) == 0) ||
                    (continuation == 2 && lead == 0xE0 && second < 0xA0) ||
                    (continuation == 3 && lead == 0xF0 && (second & 0x30) == 0) ||
                    (continuation == 4 && lead == 0xF8 && (second & 0x38) == 0);
    if (overlong) return 0;
    if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return 0;
    out = value;
    return continuation + 1;
}

std::wstring Buffer::ReadUTF8String() const {
    AlignReadToByte();
    int16_t count = ReadShort();
    // Must follow ReadShort, which moves the position past the count; otherwise the two count
    // bytes would be included.
    size_t remaining = mDataBitSize > mReadBitPos ? (mDataBitSize - mReadBitPos) / 8 : 0;
    std::wstring result;
    if (count <= 0 || remaining == 0) return result;
    while (remaining > 0 && result.size() < static_cast<size_t>(count)) {
        size_t at = mReadBitPos / 8;
        if (at >= mData.size()) break;
        uint32_t c = 0;
        int used = DecodeUTF8Char(at, remaining, c);
        // A bad sequence ends the string early and leaves the read position on its lead byte, so
        // the next read starts there.
        if (used == 0) break;
        mReadBitPos += 8 * static_cast<size_t>(used);
        remaining -= static_cast<size_t>(used);
        result.push_back(static_cast<wchar_t>(c));
    }
    return result;
}

} // namespace Nuzo
