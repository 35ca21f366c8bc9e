#pragma once
// Core Audio Format bytes for mono 16-bit linear PCM: the file header, the
// "desc" chunk (little-endian signed integers, one frame a packet) and the
// "data" chunk with its edit count.

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

std::string EncodeCaf(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace AssetGen
