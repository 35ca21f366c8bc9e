// The online cache reader on arbitrary bytes: it must give a cache or none,
// never crash or throw, and whatever it reads must write back.
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Nuzo::TurboCache> cache = Nuzo::ReadTurboCacheBytes(bytes);
    if (cache) (void)Nuzo::EncodeTurboCache(*cache).dump(-1, ' ', false, Nuzo::Json::error_handler_t::replace);
    return 0;
}
