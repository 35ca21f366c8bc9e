/*
 * Thin wrappers that fix the separator style and directory mode for the shared path algorithms, so
 * that narrow and wide callers get the same rules.
 */
#include "Common/CommonPaths.h"

#include "Common/CommonConversions.h"
#include "Common/PathAlgorithms.h"

namespace NuzoCommon {

namespace {
constexpr mode_t kCommonDirectoryMode = 0700;
}

std::wstring GetFileDir(const std::wstring& path) {
    // "a/b\c" gives "a/b", "a/b/" also gives "a/b", and "/c" gives an empty string, the same as a
    // bare name.
    const size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos) return std::wstring();
    return path.substr(0, last);
}

bool MkDir(const std::string& path) {
    CreateDirectoryChain(path, PathStyle::SlashOrBackslash, kCommonDirectoryMode);
    return true;
}

bool MkDir(const std::wstring& path) { return MkDir(WStringToUTF8String(path)); }

std::string GetPathFrom(const std::string& relative, const std::string& base) {
    return JoinRelativePath(relative, base, PathStyle::SlashOrBackslash);
}

std::wstring GetPathFrom(const std::wstring& relative, const std::wstring& base) {
    return JoinRelativePath(relative, base, PathStyle::SlashOrBackslash);
}

} // namespace NuzoCommon
