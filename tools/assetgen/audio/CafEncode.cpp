#include "tools/assetgen/audio/CafEncode.h"

#include <bit>
#include <cstring>

namespace AssetGen {
namespace {

void BigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Chunk(std::string& out, const char type[5], std::uint64_t size) {
    out.append(type, 4);
    BigEndian(out, size, 8);
}

// Linear PCM flags of the container: bit 1 says little-endian samples.
constexpr std::uint32_t kLittleEndianFlag = 0x2;

} // namespace

std::string EncodeCaf(const std::vector<std::int16_t>& samples, int sampleRate) {
    std::string out = "caff";
    BigEndian(out, 1, 2); // version
    BigEndian(out, 0, 2); // flags
    Chunk(out, "desc", 32);
    BigEndian(out, std::bit_cast<std::uint64_t>(static_cast<double>(sampleRate)), 8);
    out += "lpcm";
    BigEndian(out, kLittleEndianFlag, 4);
    BigEndian(out, 2, 4);  // bytes a packet
    BigEndian(out, 1, 4);  // frames a packet
    BigEndian(out, 1, 4);  // channels
    BigEndian(out, 16, 4); // bits a channel
    Chunk(out, "data", 4 + samples.size() * 2);
    BigEndian(out, 0, 4); // edit count
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

} // namespace AssetGen
