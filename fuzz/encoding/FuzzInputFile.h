#pragma once
// Puts a fuzz input into a real file of this process, so that the text
// readers are driven through their file path (byte-order mark sniffing and
// the decoders). The file is removed when the process exits.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace ZrFuzz {

inline const std::string& FuzzInputPath() {
    static const std::string path = [] {
        std::string name = std::string(P_tmpdir) + "/zr-fuzz-text-" + std::to_string(getpid());
        static std::string removeAtExit;
        removeAtExit = name;
        std::atexit([] { std::remove(removeAtExit.c_str()); });
        return name;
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
