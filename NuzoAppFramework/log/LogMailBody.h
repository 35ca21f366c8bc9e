#pragma once
// The body of the log mail: a greeting, the device and build, and the bytes
// of the log files, each between its begin and end markers. The logs are
// taken as they stand when the mail is made and written out from their
// files, never held in memory: a log of any size and any bytes goes whole,
// as it is. A log that cannot be read is named in the body, where its block
// would be, with the reason; a missing earlier log is left out unsaid, as a
// first run has none.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Nuzo {

struct LogMailDevice {
    std::string hardwareModel; // commas become dots in the body
    std::string systemVersion;
    std::string buildVersion;
};

class LogMailBody {
public:
    // The current run's log first, then the two before it. Each is opened
    // now and goes with the bytes it holds now: lines written after this
    // are not in the mail.
    static LogMailBody Take(const LogMailDevice& device, const std::array<std::string, 3>& logPaths);

    LogMailBody(LogMailBody&& other) noexcept;
    LogMailBody& operator=(LogMailBody&& other) noexcept;
    ~LogMailBody();
    LogMailBody(const LogMailBody&) = delete;
    LogMailBody& operator=(const LogMailBody&) = delete;

    // Takes the body's bytes piece by piece; false when it could not.
    using ByteSink = std::function<bool(const char* data, size_t size)>;
    // Hands the whole body to the sink. False when the sink refused a piece
    // (the sink knows why) or a log could not be read (reason says which
    // and why).
    bool WriteTo(const ByteSink& sink, std::string& reason) const;
    // The logs left out, each "L2_QokLog.txt (not a regular file)".
    std::vector<std::string> LeftOut() const;

private:
    struct Log {
        int number = 0;
        std::string name;
        int fd = -1;
        uint64_t size = 0;
        std::string leftOut; // why it is not in the mail; empty when it is
    };
    LogMailBody() = default;
    void CloseLogs();

    LogMailDevice mDevice;
    std::vector<Log> mLogs;
};

} // namespace Nuzo
