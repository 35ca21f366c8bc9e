#pragma once
// A one-line version file ("current.txt" on this machine, the server's
// "latest.txt"): a dotted version, a comma, and the check interval in hours.
// It says whether a check of the content server is due and compares
// versions part by part as numbers.
//
// The text comes from a server: the interval is read with an overflow check
// and clamped to at most a year, and times are 64-bit.

#include <cstdint>
#include <string>

namespace DynamicContent {

class VersionFile {
public:
    // The longest interval a file may ask for: one year.
    static constexpr int32_t kMaxUpdateInterval = 8760;

    VersionFile(std::string version, int32_t interval);
    virtual ~VersionFile() = default;

    // Reads the file's first line and, from the file's age, whether a check
    // is due. A missing file changes nothing; one that is no regular file, a
    // link, too large or without a valid line is moved aside (a dated
    // backup) and changes nothing more.
    void load(const std::string& path);
    // Takes version and interval from one line; invalid text changes nothing.
    void parseVersionInfo(const std::string& text);
    // The same on a whole file's text: its first line, at most 255
    // characters, as load reads it.
    void parseFileText(const std::string& text);
    // Whether a check is due for a file last written at that time (seconds
    // since the epoch), at the time now.
    void updateCheckFromFileTime(int64_t modified, int64_t now);

    std::string getVersion() const { return mVersion; }
    int32_t getUpdateInterval() const { return mUpdateInterval; }
    bool updateCheckNeeded() const { return mUpdateCheckNeeded; }
    // The file text that records this version and interval.
    std::string ToFileText() const;

    // This version is newer than the other's.
    bool operator>(const VersionFile& other) const;

private:
    std::string mVersion;
    int32_t mUpdateInterval;
    bool mUpdateCheckNeeded = true;
};

} // namespace DynamicContent
