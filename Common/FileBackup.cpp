#include "Common/FileBackup.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace NuzoCommon {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string DatedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".unreadable-" + stamp;
}

} // namespace

std::string MoveAsideAsBackup(const std::string& path) {
    if (!Exists(path)) return std::string();
    const std::string base = DatedName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string backup = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (Exists(backup)) continue;
        return std::rename(path.c_str(), backup.c_str()) == 0 ? backup : std::string();
    }
    return std::string();
}

bool PutBackFromBackup(const std::string& backup, const std::string& path) {
    if (::renameat2(AT_FDCWD, backup.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    // A file system without the exclusive rename: the check and the rename
    // are two steps, and only this program writes in its own folder.
    if (errno != EINVAL && errno != ENOSYS) return false;
    return !Exists(path) && std::rename(backup.c_str(), path.c_str()) == 0;
}

} // namespace NuzoCommon
