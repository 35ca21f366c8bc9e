#pragma once
// One file of a package's cabinet: its name as stored (a relative path within
// the content folder), the attribute word it is written with, its SHA-256
// digest and the index instructions name it by.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace DiffArchive {

class CabinetEntry {
public:
    explicit CabinetEntry(std::wstring name) : mName(std::move(name)) {}

    void GetFileHash(uint8_t out[32]) const { std::memcpy(out, mFileHash.data(), mFileHash.size()); }
    void SetFileHash(const uint8_t in[32]) { std::memcpy(mFileHash.data(), in, mFileHash.size()); }
    const std::array<uint8_t, 32>& FileHash() const { return mFileHash; }

    std::wstring mName;
    std::array<uint8_t, 32> mFileHash{};
    uint32_t mAttributes = 0;
    int32_t mIndex = 0;
};

} // namespace DiffArchive
