/*
 * Names the temporary folder and creates uniquely named empty files in a given folder. The work is
 * done on narrow strings, and the wide calls convert the result at the end.
 */
#include "Win32Fakery/Win32TempFiles.h"

#include "Common/CommonConversions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Win32Emulation {

namespace {

std::string TemporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored, so the folder does not depend on the working
    // directory and is never empty when back() reads it.
    std::string folder = (fromEnvironment && fromEnvironment[0] == '/') ? fromEnvironment : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string FolderForTempFile(const char* directory) {
    std::string folder = directory ? directory : "";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.empty()) {
        char cwd[kMaxPathChars];
        // Empty signals failure to the caller; a real folder always ends in '/'.
        if (getcwd(cwd, sizeof cwd) == nullptr) return std::string();
        folder = cwd;
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

void CopyTerminated(const std::wstring& text, wchar_t* buffer, size_t capacity) {
    // copy adds no terminator, and the capacity must be at least 1 or the subtraction wraps.
    const size_t count = text.copy(buffer, capacity - 1);
    buffer[count] = L'\0';
}

} // namespace

DWORD GetTempPathW(DWORD bufferLength, wchar_t* buffer) {
    const std::wstring folder = NuzoCommon::UTF8StringToWString(TemporaryFolder());
    const DWORD needed = static_cast<DWORD>(folder.size() + 1);
    // "/tmp/" needs 6: a buffer of 5 stays untouched and the result is still 6, so callers must
    // compare the result with their length.
    if (buffer == nullptr || bufferLength < needed) return needed;
    CopyTerminated(folder, buffer, needed);
    return needed;
}

BOOL GetTempFileName(const char* directory, const char* prefix, std::string* result) {
    const std::string folder = FolderForTempFile(directory);
    if (folder.empty()) return 0;
    const char* namePrefix = (prefix && prefix[0]) ? prefix : "tmp";
    char name[kMaxPathChars];
    std::snprintf(name, sizeof name, "%s%sXXXXXX", folder.c_str(), namePrefix);
    // mkstemp picks the name and creates the file in one step, writing over the six X in this
    // array.
    const int fd = mkstemp(name);
    if (fd < 0) return 0;
    close(fd);
    if (result) *result = name;
    return 1;
}

BOOL GetTempFileNameW(const wchar_t* directory, const wchar_t* prefix, UINT, wchar_t* buffer) {
    const std::string narrowDirectory = directory ? NuzoCommon::WStringToUTF8String(directory) : std::string();
    const std::string narrowPrefix = prefix ? NuzoCommon::WStringToUTF8String(prefix) : std::string();
    std::string name;
    if (!GetTempFileName(narrowDirectory.c_str(), narrowPrefix.c_str(), &name)) return 0;
    // No length is passed in, so the caller's buffer must have room for kMaxPathChars characters.
    if (buffer) CopyTerminated(NuzoCommon::UTF8StringToWString(name), buffer, kMaxPathChars);
    return 1;
}

} // namespace Win32Emulation
