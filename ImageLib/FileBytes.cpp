#include "ImageLib/FileBytes.h"

#include "Common/RegularFile.h"

namespace ImageLib {

FilePtr OpenRegularFile(const std::string& path) {
    // Never a blocking open of a pipe; a folder or device is no image either.
    return FilePtr(NuzoCommon::OpenRegularFileStream(path), &std::fclose);
}

long FileSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    const FilePtr file = OpenRegularFile(path);
    const long size = file ? FileSize(file.get()) : -1;
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 || std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace ImageLib
