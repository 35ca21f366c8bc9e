/*
 * Takes '/' paths apart and puts them together as plain text, keeps the application data folder,
 * and wraps a few file system and thread calls. SetAppDataFolder stores its folder through
 * AddTrailingSlash, so a file name can be appended to it directly.
 */
#include "NuzoAppFramework/util/NuzoPaths.h"

#include "Common/PathAlgorithms.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Nuzo {

namespace {

constexpr mode_t kDirectoryMode = 01755;

std::string gAppDataFolder;

} // namespace

std::string GetFileDir(const std::string& path, bool keepSlash) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "a/b.txt" this gives "a", or "a/" with keepSlash. A file directly in the root gives an
    // empty text without keepSlash.
    return path.substr(0, keepSlash ? slash + 1 : slash);
}

std::string GetFileName(const std::string& path, bool dropExtension) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // In "v1.2/readme" the last '.' is at 2 and the name starts at 5, so nothing is cut. The name
    // ".cfg" becomes empty.
    if (dropExtension && dot != std::string::npos && dot >= start) return path.substr(start, dot - start);
    return path.substr(start);
}

std::string RemoveTrailingSlash(const std::string& path) {
    if (!path.empty() && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

std::string AddTrailingSlash(const std::string& path) {
    // Adding a slash to an empty path would turn it into the root folder.
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

void SetAppDataFolder(const std::string& folder) { gAppDataFolder = AddTrailingSlash(folder); }

const std::string& GetAppDataFolder() { return gAppDataFolder; }

void MkDir(const std::string& path) {
    NuzoCommon::CreateDirectoryChain(path, NuzoCommon::PathStyle::SlashOnly, kDirectoryMode);
}

std::string GetPathFrom(const std::string& relative, const std::string& base) {
    return NuzoCommon::JoinRelativePath(relative, base, NuzoCommon::PathStyle::SlashOnly);
}

bool DeleteFile(const char* path) {
    if (path == nullptr) return false;
    // errno is read only after remove has failed, since a success need not reset it.
    return std::remove(path) == 0 || errno == ENOENT;
}

void Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Nuzo
