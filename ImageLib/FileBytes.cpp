#include "ImageLib/FileBytes.h"

#include "Common/RegularFile.h"

namespace ImageLib {

FilePtr OpenPictureFile(const std::string& path, std::size_t maxPixels) {
    // Never a blocking open of a pipe; a folder or device is no image either.
    return FilePtr(NuzoCommon::OpenFileWithinLimit(path, MaxPictureFileBytes(maxPixels)), &std::fclose);
}

long FileSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

bool ReadPictureFile(const std::string& path, std::size_t maxPixels, std::string& bytes) {
    return NuzoCommon::ReadFileWithinLimit(path, MaxPictureFileBytes(maxPixels), bytes) ==
           NuzoCommon::FileReadStatus::kOk;
}

} // namespace ImageLib
