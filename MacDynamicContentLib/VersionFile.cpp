/*
 * Keeps a version and a check interval, takes both from a file's first line, and decides from the
 * file's modification time whether a check is due. load hands the bytes to parseFileText, which
 * cuts out the first line for parseVersionInfo; that either takes both values or leaves both as
 * they were. The age is judged after parsing, because it is measured against the interval just
 * read.
 */
#include "MacDynamicContentLib/VersionFile.h"

#include "Common/OwnFileReader.h"
#include "MacDynamicContentLib/ContentReport.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace DynamicContent {

namespace {

constexpr size_t kMaxLineLength = 255;
// The program writes one short line; a larger file is none of its own.
constexpr size_t kMaxFileBytes = 4096;

void ReportVersionFile(const std::string& line) { Report(line + "\n"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Reads the digits at pos as a number that saturates instead of overflowing.
uint64_t ReadNumber(const std::string& text, size_t& pos) {
    uint64_t value = 0;
    // value is at most UINT32_MAX before each round, so ten times it plus a digit fits in 64 bits.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[pos] - '0'), UINT32_MAX);
    return value;
}

} // namespace

VersionFile::VersionFile(std::string version, int32_t interval)
    : mVersion(std::move(version)), mUpdateInterval(std::clamp(interval, 0, kMaxUpdateInterval)) {}

void VersionFile::load(const std::string& path) {
    const NuzoCommon::OwnFileRead file =
        NuzoCommon::ReadOwnFile(path, kMaxFileBytes, "an update check is due", ReportVersionFile);
    if (!file.Read()) return;
    // This object keeps its old version when the line is invalid, so a second, empty object parses
    // the same bytes to show whether the file held a valid line.
    VersionFile read("", 0);
    read.parseFileText(file.bytes);
    parseFileText(file.bytes);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        updateCheckFromFileTime(static_cast<int64_t>(info.st_mtime), static_cast<int64_t>(std::time(nullptr)));
    // A valid line always has a version; without one the file is damaged,
    // and the next check would write over it.
    if (read.getVersion().empty())
        NuzoCommon::KeepDamagedFileAside(path, "holds no version line; the version in use stays", ReportVersionFile);
}

void VersionFile::updateCheckFromFileTime(int64_t modified, int64_t now) {
    // With an interval of 24 hours a file is due once it is more than 86400 seconds old; at
    // exactly 86400 it is not.
    mUpdateCheckNeeded = modified < now - int64_t{mUpdateInterval} * 3600;
}

void VersionFile::parseVersionInfo(const std::string& text) {
    size_t pos = 0;
    if (text.empty() || !IsDigit(text[0])) return;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        if (pos < text.size() && text[pos] == '.') {
            // A dot needs a digit behind it: "1." and "1..2" are refused.
            if (pos + 1 >= text.size() || !IsDigit(text[pos + 1])) return;
            ++pos;
        }
    }
    const size_t versionEnd = pos;
    bool sawComma = false;
    for (; pos < text.size() && !IsDigit(text[pos]); ++pos) {
        if (!IsSeparator(text[pos])) return;
        // Blanks may surround the comma, but one comma is required: "1.10, 24" gives version 1.10
        // and 24 hours, "1.10 24" is refused.
        sawComma = sawComma || text[pos] == ',';
    }
    if (pos >= text.size() || !sawComma) return;
    const uint64_t hours = ReadNumber(text, pos);
    // The last check before the members change: an interval such as "12h" leaves both untouched.
    if (pos < text.size() && !IsSeparator(text[pos])) return;
    mVersion = text.substr(0, versionEnd);
    mUpdateInterval = static_cast<int32_t>(std::min<uint64_t>(hours, kMaxUpdateInterval));
}

void VersionFile::parseFileText(const std::string& text) {
    const size_t lineEnd = text.find('\n');
    // Without a newline lineEnd is npos, the largest size_t, so the limit of 255 applies.
    parseVersionInfo(text.substr(0, std::min(kMaxLineLength, lineEnd == std::string::npos ? lineEnd : lineEnd + 1)));
}

std::string VersionFile::ToFileText() const { return mVersion + "," + std::to_string(mUpdateInterval) + "\n"; }

// Parts compare as numbers, so 1.10 is newer than 1.9. When all shared parts are equal the longer
// version wins: 1.2.0 is newer than 1.2. Each round steps past at least one character on both
// sides, so the loop ends even on text without digits.
bool VersionFile::operator>(const VersionFile& other) const {
    const std::string& a = mVersion;
    const std::string& b = other.mVersion;
    if (a == b) return false;
    size_t i = 0, j = 0;
    while (true) {
        if (i >= a.size()) return false;
        if (j >= b.size()) return true;
        const uint64_t partA = ReadNumber(a, i);
        if (i < a.size()) ++i;
        const uint64_t partB = ReadNumber(b, j);
        if (j < b.size()) ++j;
        if (partA != partB) return partA > partB;
    }
}

} // namespace DynamicContent
