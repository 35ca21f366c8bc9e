#pragma once
// Reading and writing integers and floats of a given byte order from and to
// unaligned bytes.

#include <bit>
#include <cstdint>
#include <cstring>

namespace Nuzo {

inline uint16_t ReadBigEndian16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t ReadBigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline uint64_t ReadBigEndian64(const uint8_t* p)
{
    return (uint64_t(ReadBigEndian32(p)) << 32) | ReadBigEndian32(p + 4);
}
inline double ReadBigEndianDouble(const uint8_t* p) { return std::bit_cast<double>(ReadBigEndian64(p)); }

inline uint16_t ReadLittleEndian16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t ReadLittleEndian64(const uint8_t* p)
{
    return uint64_t(ReadLittleEndian32(p)) | (uint64_t(ReadLittleEndian32(p + 4)) << 32);
}

// Reads an unsigned integer of `bytes` bytes (1 to 8) in the given order.
inline uint64_t ReadUnsigned(const uint8_t* p, unsigned bytes, bool bigEndian)
{
    uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
        unsigned index = bigEndian ? i : bytes - 1 - i;
        value = (value << 8) | p[index];
    }
    return value;
}

} // namespace Nuzo
