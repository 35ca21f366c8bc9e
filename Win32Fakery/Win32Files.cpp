/*
 * Maps Win32 file calls to POSIX and C library ones, turning wide paths into UTF-8 first. The wide
 * delete and copy then go through their narrow forms, while move and open call the library
 * directly.
 */
#include "Win32Fakery/Win32Files.h"

#include "Common/CommonConversions.h"
#include "Win32Fakery/Win32FileCopier.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace Win32Emulation {

namespace {

std::string ToUtf8(const wchar_t* text) {
    return text ? NuzoCommon::WStringToUTF8String(text) : std::string();
}

// Whether anything, a dangling symbolic link included, is at the path.
bool PathIsTaken(const char* path) {
    struct stat status;
    return lstat(path, &status) == 0;
}

} // namespace

BOOL DeleteFileA(const char* path) {
    if (path == nullptr) return 0;
    if (std::remove(path) == 0) return 1;
    // errno still holds the reason remove failed, so no other call may come between. A folder with
    // entries in it gives 0, a missing path 1.
    return errno == ENOENT ? 1 : 0;
}

BOOL DeleteFileW(const wchar_t* path) {
    if (path == nullptr) return 0;
    return DeleteFileA(ToUtf8(path).c_str());
}

BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists) {
    if (source == nullptr || target == nullptr) return 0;
    // The copy ends in a rename that replaces whatever is at the target, so an existing target has
    // to be refused before it starts.
    if (failIfExists && PathIsTaken(target)) return 0;
    return CopyRegularFile(source, target) ? 1 : 0;
}

BOOL CopyFileW(const wchar_t* source, const wchar_t* target, BOOL failIfExists) {
    if (source == nullptr || target == nullptr) return 0;
    return CopyFileA(ToUtf8(source).c_str(), ToUtf8(target).c_str(), failIfExists);
}

BOOL MoveFileExW(const wchar_t* source, const wchar_t* target, DWORD flags) {
    if (source == nullptr || target == nullptr) return 0;
    const std::string from = ToUtf8(source);
    const std::string to = ToUtf8(target);
    // rename replaces an existing file without asking; this test is what makes the flag matter.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && PathIsTaken(to.c_str())) return 0;
    // rename cannot cross file systems, and there is no fallback to copying, so such a move gives
    // 0.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

BOOL SetFileAttributesA(const char*, DWORD) { return 0; }

BOOL SetFileAttributesW(const wchar_t*, DWORD) { return 0; }

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    return std::fopen(ToUtf8(path).c_str(), ToUtf8(mode).c_str());
}

} // namespace Win32Emulation
