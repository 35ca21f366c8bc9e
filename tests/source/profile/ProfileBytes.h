#pragma once
// Builds "profile.dat" files byte by byte from the file layout: 32-bit
// little-endian integers, 8-byte little-endian IEEE doubles, strings as a
// 16-bit little-endian character count followed by UTF-8, one byte for the
// auto-renew flag. Written independently of the game's Buffer so that a
// fixture checks the layout rather than repeating the code.

#include <cstdint>
#include <cstring>
#include <string>

namespace ZrTest {

class ProfileBytes {
public:
    ProfileBytes& Int(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) mBytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    ProfileBytes& Double(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) mBytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    ProfileBytes& Byte(uint8_t v) {
        mBytes.push_back(static_cast<char>(v));
        return *this;
    }
    // characters: the count stored; utf8: the encoded characters.
    ProfileBytes& Str(int characters, const std::string& utf8) {
        mBytes.push_back(static_cast<char>(characters & 0xFF));
        mBytes.push_back(static_cast<char>((characters >> 8) & 0xFF));
        mBytes += utf8;
        return *this;
    }
    ProfileBytes& Repeat(int count, int32_t v) {
        for (int i = 0; i < count; ++i) Int(v);
        return *this;
    }
    // count empty places: empty name, -1, -1.
    ProfileBytes& EmptyPlaces(int count) {
        for (int i = 0; i < count; ++i) Str(0, "").Int(-1).Int(-1);
        return *this;
    }
    const std::string& Bytes() const { return mBytes; }
    std::string Cut(size_t length) const { return mBytes.substr(0, length); }
    size_t Size() const { return mBytes.size(); }

private:
    std::string mBytes;
};

} // namespace ZrTest
