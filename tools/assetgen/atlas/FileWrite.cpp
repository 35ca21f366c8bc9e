/*
 * Puts generated bytes on disk, reporting failure through the return value and an error text.
 * WriteFileIfChanged compares the present contents first and passes on to WriteFileWhole when they
 * differ or cannot be read.
 */
#include "tools/assetgen/atlas/FileWrite.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace AssetGen {

bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    const fs::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // This one check covers opening, writing and flushing, since a stream keeps its failed
        // state. A folder that could not be created shows up here too.
        if (!out.flush()) {
            error = "cannot write " + path;
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The block above has closed the stream by now, so the complete file is renamed.
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool WriteFileIfChanged(const std::string& path, const std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        const std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (existing == bytes)
            return true;
    }
    return WriteFileWhole(path, bytes, error);
}

} // namespace AssetGen
