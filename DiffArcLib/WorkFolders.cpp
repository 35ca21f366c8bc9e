/*
 * Creates, tests, removes and swaps folders through system calls. The tests use lstat, so a link
 * is judged as itself and not by what it points to. ReplaceFolder relies on RemoveTree to clear
 * the old content once the new folder is in place.
 */
#include "DiffArcLib/WorkFolders.h"

#include "CommonTree/DirectoryTree.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiffArchive {

std::optional<std::string> MakeWorkFolder(const std::string& parent, const std::string& prefix) {
    std::string pattern = WithoutTrailingSlash(parent) + "/" + prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return pattern;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool RemoveTree(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISDIR(info.st_mode)) return ::unlink(path.c_str()) == 0;
    NuzoCommon::ClearDir(path);
    // rmdir succeeds only on an empty folder, so anything ClearDir left behind turns the result
    // false.
    return ::rmdir(path.c_str()) == 0;
}

bool ReplaceFolder(const std::string& target, const std::string& complete) {
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0) return ::rename(complete.c_str(), target.c_str()) == 0;
    if (::renameat2(AT_FDCWD, complete.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // After the exchange the old content sits at the complete folder's path, so that is the
        // one to remove.
        RemoveTree(complete);
        return true;
    }
    // Only these two errors lead to the fallback; after another, such as EACCES, nothing has moved
    // and the target stands.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // No exchange on this file system: two renames, undone when the second fails.
    const std::string aside = complete + ".old";
    if (::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (::rename(complete.c_str(), target.c_str()) != 0) {
        ::rename(aside.c_str(), target.c_str());
        return false;
    }
    RemoveTree(aside);
    return true;
}

} // namespace DiffArchive
