/*
 * Copies and empties folder trees by walking them with the emulated Win32 search calls. CopyTree
 * and CopyEntry call each other, one level deeper per folder, and so do ClearDir and RemoveEntry.
 * A copy stops at the first entry that fails and leaves in place what it has already copied, while
 * a clearing carries on past a failure and reports it at the end. The limitOf pointer is handed
 * down the whole copy unchanged; null means no size limits.
 */
#include "CommonTree/DirectoryTree.h"

#include "Common/CommonConversions.h"
#include "Common/CommonPaths.h"
#include "Common/RegularFile.h"
#include "Win32Fakery/Win32FileCopier.h"
#include "Win32Fakery/Win32Files.h"
#include "Win32Fakery/Win32Find.h"

#include <cstring>
#include <unistd.h>

namespace NuzoCommon {

using namespace Win32Emulation;

namespace {

// Following "." would walk the same folder without end, and ".." would lead out of the tree.
bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Closes a search handle on every way out of a walk.
class SearchGuard {
public:
    // Takes over the handle, so the walk must not close it as well; copying is deleted because two
    // guards would close it twice.
    explicit SearchGuard(HANDLE search) : mSearch(search) {}
    ~SearchGuard() {
        if (mSearch != INVALID_HANDLE_VALUE) FindClose(mSearch);
    }
    SearchGuard(const SearchGuard&) = delete;
    SearchGuard& operator=(const SearchGuard&) = delete;

private:
    HANDLE mSearch;
};

bool CopyTree(const std::string& source, const std::string& target, const SizeLimitOfFile* limitOf);

// Copies one file, within its limit when there is one; false ends the copy,
// a file left out for its size does not.
bool CopyFileEntry(const std::string& name, const std::string& from, const std::string& to,
                   const SizeLimitOfFile* limitOf) {
    if (limitOf == nullptr) return CopyFileA(from.c_str(), to.c_str(), 0) != 0;
    FileReadStatus status = FileReadStatus::kOk;
    // The limit is asked for by the bare file name, not the path. A file over it is skipped and
    // still counts as success, so the walk goes on.
    return CopyRegularFile(from, to, (*limitOf)(name), &status) || status == FileReadStatus::kTooLarge;
}

// Copies one entry of a walk; false ends the copy.
bool CopyEntry(const _WIN32_FIND_DATAA& entry, const std::string& source, const std::string& target,
               const SizeLimitOfFile* limitOf) {
    // One device or reparse point ends the whole copy, not just its own entry.
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    const std::string from = GetPathFrom(entry.cFileName, source);
    const std::string to = GetPathFrom(entry.cFileName, target);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return CopyTree(from, to, limitOf);
    return CopyFileEntry(entry.cFileName, from, to, limitOf);
}

bool CopyTree(const std::string& source, const std::string& target, const SizeLimitOfFile* limitOf) {
    _WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(GetPathFrom("*.*", source).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    SearchGuard closeOnExit(search);
    // Made only after the search has opened, so a source that cannot be searched leaves no empty
    // target behind.
    MkDir(target);
    do {
        if (IsDotEntry(entry.cFileName)) continue;
        if (!CopyEntry(entry, source, target, limitOf)) return false;
    } while (FindNextFileA(search, &entry));
    return true;
}

// Removes one entry of a walk; false when it could not be removed.
bool RemoveEntry(const _WIN32_FIND_DATAA& entry, const std::string& folder) {
    const std::string path = folder + entry.cFileName;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A symbolic link has no directory attribute, so it is unlinked here
        // and the walk never descends through it.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        return DeleteFileA(path.c_str()) != 0;
    }
    // Reported as removed, or no folder listing these two could ever count as cleared.
    if (IsDotEntry(entry.cFileName)) return true;
    // rmdir takes only an empty folder, so it is tried only once everything inside has gone.
    return ClearDir(path) && rmdir(path.c_str()) == 0;
}

} // namespace

bool FileExists(const std::wstring& path) {
    _WIN32_FIND_DATAW record;
    const HANDLE search = FindFirstFileW(path.c_str(), &record);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

bool CopyDirectory(const std::string& source, const std::string& target) { return CopyTree(source, target, nullptr); }

bool CopyDirectoryWithinLimits(const std::string& source, const std::string& target,
                               const SizeLimitOfFile& limitOf) {
    return CopyTree(source, target, &limitOf);
}

bool CopyDirectory(const std::wstring& source, const std::wstring& target) {
    return CopyDirectory(WStringToUTF8String(source), WStringToUTF8String(target));
}

bool ClearDir(const std::string& folder) {
    // Turns away "", "/" and "." before anything is deleted.
    if (folder.size() < 2) return false;
    std::string prefix = folder;
    // RemoveEntry appends the entry's name directly to this prefix: "saves" becomes "saves/",
    // giving "saves/a.dat".
    if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    _WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((prefix + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    SearchGuard closeOnExit(search);
    bool everythingRemoved = true;
    do {
        if (!RemoveEntry(entry, prefix)) everythingRemoved = false;
    } while (FindNextFileA(search, &entry));
    return everythingRemoved;
}

} // namespace NuzoCommon
