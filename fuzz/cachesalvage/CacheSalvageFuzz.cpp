// The salvage of an online cache file on arbitrary bytes: it reads the file
// as a stream, gives a cache or none, and never crashes or throws, whatever
// shape a member has or wherever the text is damaged.
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheSalvage.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/zr-fuzz-cachesalvage-" + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (std::unique_ptr<Nuzo::TurboCache> cache = Nuzo::SalvageTurboCache(path).cache)
        (void)Nuzo::EncodeTurboCache(*cache);
    std::remove(path.c_str());
    return 0;
}
