#pragma once
// The body of the log mail: a greeting, the device and build, and the texts
// of the log files, each between its begin and end markers.

#include <optional>
#include <string>

namespace Nuzo {

struct LogMailContents {
    std::string hardwareModel; // commas become dots in the body
    std::string systemVersion;
    std::string buildVersion;
    std::string log1;                // the current run's log
    std::optional<std::string> log2; // missing files are left out
    std::optional<std::string> log3;
};

class LogMailBody {
public:
    static std::string Compose(const LogMailContents& contents);

    // Reads a whole log file as UTF-8 text; false when it cannot be read or
    // is not valid UTF-8.
    static bool ReadLogText(const std::string& path, std::string* text);
};

} // namespace Nuzo
