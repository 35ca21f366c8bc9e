#include "ImageLib/FileBytes.h"

#include <cstdio>
#include <memory>

namespace ImageLib {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 || std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace ImageLib
