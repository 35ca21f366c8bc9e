#include "ImageLib/FileBytes.h"

#include <sys/stat.h>

namespace ImageLib {

FilePtr OpenRegularFile(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat status {};
    if (file && (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)))
        file.reset();
    return file;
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
