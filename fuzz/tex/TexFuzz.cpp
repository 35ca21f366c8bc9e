// Feeds arbitrary bytes to the ".tex" reader through a real file, then
// converts what it accepts, as the application does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "NuzoAppFramework/images/PixelConversion.h"
#include "NuzoAppFramework/images/TexFile.h"

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        static std::string name = std::string(P_tmpdir) + "/zr-fuzz-tex-" + std::to_string(getpid()) + ".tex";
        std::atexit([] { std::remove(name.c_str()); });
        return name;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (std::optional<Nuzo::TexPixels> tex = Nuzo::ReadTexFile(InputPath(), "fuzz")) {
        // Any accepted size converts without running past the buffer.
        std::vector<uint32_t> words((tex->data.size() + 3) / 4);
        PixelFormat format = tex->layout.format;
        Nuzo::ConvertPixelsInPlace(words.data(), words.size(), format);
    }
    return 0;
}
