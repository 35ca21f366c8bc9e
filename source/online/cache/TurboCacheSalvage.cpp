#include "source/online/cache/TurboCacheSalvage.h"

#include "Common/RegularFile.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheReader.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

namespace Nuzo {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

SalvagedTurboCache SalvageTurboCache(const std::string& path) {
    SalvagedTurboCache salvaged;
    std::unique_ptr<std::FILE, FileCloser> file(
        NuzoCommon::OpenRegularFileStream(path, nullptr, NuzoCommon::LinkPolicy::kRefuse));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxSalvagedTurboCacheBytes)
        return salvaged;
    // Whatever the text holds, what was read of the player's part before a
    // member of a shape the reader does not expect, damaged text or the end
    // of the memory is kept.
    try {
        CacheArchiveRead read = ReadCacheArchive(file.get(), CacheReadScope::kPlayerAlone);
        file.reset();
        salvaged.shortOfMemory = read.outOfMemory;
        if (!read.leftOut.empty()) OnlineWarn("LoadTurboCache", path + ", read in part: " + read.leftOut);
        if (read.archive) salvaged.cache = DecodeTurboCache(*read.archive);
    } catch (const std::bad_alloc&) {
        salvaged.shortOfMemory = true;
    } catch (const Json::exception& error) {
        OnlineWarn("LoadTurboCache", path + " could not be read in part: " + error.what());
    }
    return salvaged;
}

} // namespace Nuzo
