#pragma once
// Puts a fuzz input into a real file of this process, so that the text
// readers are driven through their file path (byte-order mark sniffing and
// the decoders). The file lives in a folder of this process, removed with
// everything in it when the process exits: a reader that keeps a damaged
// file aside (the version file) leaves its copies there, not in /tmp.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ZrFuzz {

inline const std::string& FuzzInputPath() {
    static const std::string path = [] {
        std::string folder = std::string(P_tmpdir) + "/zr-fuzz-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr)
            std::abort();
        static std::string removeAtExit;
        removeAtExit = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return folder + "/text";
    }();
    return path;
}

inline const std::string& WriteFuzzInputFile(const uint8_t* data, size_t size) {
    const std::string& path = FuzzInputPath();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

} // namespace ZrFuzz
