/*
 * Lists the entries of one folder that match a name pattern, using a heap-allocated search around
 * a POSIX directory stream; its address is the handle. Finding the first match opens the search
 * and then takes the same step as finding the next: read an entry, match its name, examine it,
 * fill the record. The wide calls reuse the narrow step and convert its record. Each handle
 * returned needs one FindClose, which frees the search, and must not be used afterwards.
 */
#include "Win32Fakery/Win32Find.h"

#include "Common/CommonConversions.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>

namespace Win32Emulation {

namespace {

// Deleting this struct does not close the stream, so an opened search has to end in CloseSearch.
struct FindSearch {
    DIR* stream = nullptr;
    std::string pattern;
    std::string directory; // ends in '/'
};

constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;
constexpr uint64_t kFileTimeUnitsPerSecond = 10000000ull;

FILETIME ToFileTime(time_t seconds) {
    // One second after the start of 1970 gives 0x019DB1DED5D71680, split into high 0x019DB1DE and
    // low 0xD5D71680. Times before 1970 are negative but still come out right, because the
    // unsigned sum wraps back.
    const uint64_t units = static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond + kUnixEpochAsFileTime;
    return FILETIME{static_cast<DWORD>(units & 0xFFFFFFFFu), static_cast<DWORD>(units >> 32)};
}

DWORD AttributesOf(const struct stat& status, const char* name) {
    DWORD attributes = 0;
    if (S_ISLNK(status.st_mode))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    else if (S_ISDIR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (S_ISBLK(status.st_mode) || S_ISCHR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DEVICE;
    // Read-only means that nobody has a write bit, not that this process may not write: mode 0444
    // sets the flag, 0464 does not.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    if (name[0] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

void FillRecord(_WIN32_FIND_DATAA& record, const struct stat& status, const char* name) {
    // Clearing first also supplies the name's terminator, since strncpy below copies at most 1023
    // bytes and adds none to a longer name.
    std::memset(&record, 0, sizeof record);
    record.dwFileAttributes = AttributesOf(status, name);
    record.ftCreationTime = ToFileTime(status.st_ctime);
    record.ftLastAccessTime = ToFileTime(status.st_atime);
    record.ftLastWriteTime = ToFileTime(status.st_mtime);
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    // A file of 5,368,709,120 bytes gives high 1 and low 1,073,741,824.
    record.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    record.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    std::strncpy(record.cFileName, name, sizeof record.cFileName - 1);
}

void ConvertRecord(const _WIN32_FIND_DATAA& narrow, _WIN32_FIND_DATAW& wide) {
    std::memset(&wide, 0, sizeof wide);
    wide.dwFileAttributes = narrow.dwFileAttributes;
    wide.ftCreationTime = narrow.ftCreationTime;
    wide.ftLastAccessTime = narrow.ftLastAccessTime;
    wide.ftLastWriteTime = narrow.ftLastWriteTime;
    wide.nFileSizeHigh = narrow.nFileSizeHigh;
    wide.nFileSizeLow = narrow.nFileSizeLow;
    const std::wstring name = NuzoCommon::UTF8StringToWString(narrow.cFileName);
    name.copy(wide.cFileName, kMaxPathChars - 1);
}

bool IsValid(HANDLE search) { return search != nullptr && search != INVALID_HANDLE_VALUE; }

// Opens the directory part of the pattern; null for a pattern without a '/'
// or a folder that cannot be opened.
FindSearch* OpenSearch(const std::string& pattern) {
    const size_t slash = pattern.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto* search = new FindSearch;
    // The slash stays with the folder so that an entry's path is a plain concatenation:
    // "saves/a*.dat" splits into "saves/" and "a*.dat".
    search->directory = pattern.substr(0, slash + 1);
    search->pattern = pattern.substr(slash + 1);
    // To fnmatch "*.*" demands a dot and would miss a name such as "README".
    if (search->pattern.empty() || search->pattern == "*.*") search->pattern.assign(1, '*');
    search->stream = opendir(search->directory.c_str());
    if (search->stream == nullptr) {
        delete search;
        return nullptr;
    }
    return search;
}

void CloseSearch(FindSearch* search) {
    closedir(search->stream);
    delete search;
}

} // namespace

BOOL FindNextFileA(HANDLE handle, _WIN32_FIND_DATAA* record) {
    if (record == nullptr || !IsValid(handle)) return 0;
    auto* search = static_cast<FindSearch*>(handle);
    while (const dirent* entry = readdir(search->stream)) {
        if (fnmatch(search->pattern.c_str(), entry->d_name, 0) != 0) continue;
        struct stat status;
        // An entry that was removed after readdir returned it is skipped; it does not end the
        // search.
        if (lstat((search->directory + entry->d_name).c_str(), &status) != 0) continue;
        FillRecord(*record, status, entry->d_name);
        return 1;
    }
    return 0;
}

BOOL FindNextFileW(HANDLE handle, _WIN32_FIND_DATAW* record) {
    if (record == nullptr) return 0;
    // The caller's record is written only after a match, so it keeps its contents when the search
    // runs out.
    _WIN32_FIND_DATAA narrow;
    if (!FindNextFileA(handle, &narrow)) return 0;
    ConvertRecord(narrow, *record);
    return 1;
}

HANDLE FindFirstFileA(const char* pattern, _WIN32_FIND_DATAA* record) {
    if (pattern == nullptr) return INVALID_HANDLE_VALUE;
    FindSearch* search = OpenSearch(pattern);
    if (search == nullptr) return INVALID_HANDLE_VALUE;
    // A null record fails here as well, so the search just opened is closed again.
    if (!FindNextFileA(search, record)) {
        CloseSearch(search);
        // Set after CloseSearch, as closedir may change errno itself.
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    return search;
}

HANDLE FindFirstFileW(const wchar_t* pattern, _WIN32_FIND_DATAW* record) {
    if (pattern == nullptr) return INVALID_HANDLE_VALUE;
    FindSearch* search = OpenSearch(NuzoCommon::WStringToUTF8String(pattern));
    if (search == nullptr) return INVALID_HANDLE_VALUE;
    if (!FindNextFileW(search, record)) {
        CloseSearch(search);
        return INVALID_HANDLE_VALUE;
    }
    return search;
}

BOOL FindClose(HANDLE handle) {
    if (!IsValid(handle)) return 0;
    CloseSearch(static_cast<FindSearch*>(handle));
    return 1;
}

} // namespace Win32Emulation
