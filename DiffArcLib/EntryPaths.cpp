/*
 * Turns entry names into paths inside a folder and opens files without following a final link.
 * EntryPath is the gate: it checks the name with IsSafeEntryName, joins it, then checks the joined
 * text as well, so a caller gets a path under the folder or nothing.
 */
#include "DiffArcLib/EntryPaths.h"

#include "Common/CommonConversions.h"
#include "Common/CommonPaths.h"
#include "Common/RegularFile.h"

namespace DiffArchive {

namespace {

bool IsSafeCharacter(wchar_t c) { return c >= 0x20 && c < 0x7f && c != L'\\' && c != L':'; }

// An empty segment comes from a leading, doubled or trailing '/', so refusing it also refuses
// absolute names.
bool IsSafeSegment(const std::wstring& segment) { return !segment.empty() && segment != L"." && segment != L".."; }

} // namespace

bool IsSafeEntryName(const std::wstring& name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find(L'/', start);
        const std::wstring segment = name.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
        if (!IsSafeSegment(segment)) return false;
        for (wchar_t c : segment)
            if (!IsSafeCharacter(c)) return false;
        if (slash == std::wstring::npos) return true;
        // For "a/" start becomes 2, the length of the name; substr accepts that and yields an
        // empty segment, which is refused.
        start = slash + 1;
    }
}

std::string FileSystemPath(const std::wstring& path) { return NuzoCommon::WStringToUTF8String(path); }

std::optional<std::string> EntryPath(const std::string& folder, const std::wstring& name) {
    if (folder.empty() || !IsSafeEntryName(name)) return std::nullopt;
    // The closing '/' makes the prefix test exact: with base "/w/in/", the path "/w/inner/x" does
    // not pass.
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    const std::string joined = NuzoCommon::GetPathFrom(FileSystemPath(name), base);
    if (joined.size() <= base.size() || joined.compare(0, base.size(), base) != 0) return std::nullopt;
    if (joined.find("/../") != std::string::npos || joined.find("/./") != std::string::npos) return std::nullopt;
    return joined;
}

FILE* OpenForReadingNoFollow(const std::string& path) {
    return NuzoCommon::OpenRegularFileStream(path, nullptr, NuzoCommon::LinkPolicy::kRefuse);
}

FILE* OpenForWritingNoFollow(const std::string& path) { return NuzoCommon::OpenPrivateFileForWriting(path, false); }

} // namespace DiffArchive
