/*
 * Builds the text of a log mail and streams it to a caller's sink. Take opens the logs and notes
 * each one's size at that moment; WriteTo later copies at most that many bytes from the open
 * descriptors, so lines appended in between stay out and a log renamed meanwhile is still read.
 * The object owns the descriptors: a move hands them over, and the destructor closes them.
 */
#include "NuzoAppFramework/log/LogMailBody.h"

#include "Common/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Nuzo {

namespace {

// The piece of a log read and written at a time: the logs are copied
// through it, whatever their size.
constexpr size_t kCopyChunkBytes = size_t{256} << 10;

// A path without a slash is returned whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error number counts only for statuses without a wording of their own here.
std::string DescribeRefusal(NuzoCommon::FileReadStatus status, int error) {
    switch (status) {
    case NuzoCommon::FileReadStatus::kMissing: return "missing";
    case NuzoCommon::FileReadStatus::kLink: return "a link, not read through";
    case NuzoCommon::FileReadStatus::kNotRegularFile: return "not a regular file";
    default: return std::strerror(error);
    }
}

// Copies the first size bytes of the file to the sink; a file that has
// become shorter since gives what it holds.
bool CopyLog(int fd, uint64_t size, const LogMailBody::ByteSink& sink, const std::string& name,
             std::string& reason) {
    const std::unique_ptr<char[]> chunk(new char[kCopyChunkBytes]);
    uint64_t offset = 0;
    while (offset < size) {
        // A log of 600 KiB goes out in pieces of 256, 256 and 88 KiB.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kCopyChunkBytes, size - offset));
        // pread takes its own offset and leaves the descriptor's position alone, so the body can
        // be written more than once, from the start each time.
        const ssize_t got = ::pread(fd, chunk.get(), want, static_cast<off_t>(offset));
        // A signal cut the read short before it gave anything; the same offset is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = "reading " + name + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        // The reason stays empty here. As WriteTo clears it first, a false result with an empty
        // reason means that the sink refused.
        if (!sink(chunk.get(), static_cast<size_t>(got))) return false;
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

bool Put(const LogMailBody::ByteSink& sink, const std::string& text) { return sink(text.data(), text.size()); }

} // namespace

LogMailBody LogMailBody::Take(const LogMailDevice& device, const std::array<std::string, 3>& logPaths) {
    LogMailBody body;
    body.mDevice = device;
    // Commas in the model become dots, so "A1,2" is sent as "A1.2".
    std::replace(body.mDevice.hardwareModel.begin(), body.mDevice.hardwareModel.end(), ',', '.');
    for (size_t i = 0; i < logPaths.size(); ++i) {
        Log log;
        // The number follows the place in the list, not the logs found: without a second log, the
        // third is still LOG3.
        log.number = static_cast<int>(i) + 1;
        log.name = FileName(logPaths[i]);
        NuzoCommon::FileReadStatus status = NuzoCommon::FileReadStatus::kOk;
        // The logs are the program's own files: a link there is not read
        // through.
        log.fd = NuzoCommon::OpenRegularFileForReading(logPaths[i], &status, NuzoCommon::LinkPolicy::kRefuse);
        // Saved at once, because the fstat below may change errno.
        const int error = errno;
        struct stat info {};
        if (log.fd >= 0 && ::fstat(log.fd, &info) == 0) log.size = static_cast<uint64_t>(info.st_size);
        // Only the current run's log is always there; a first run has no
        // earlier ones.
        if (status == NuzoCommon::FileReadStatus::kMissing && i > 0) continue;
        if (log.fd < 0) log.leftOut = DescribeRefusal(status, error);
        body.mLogs.push_back(std::move(log));
    }
    return body;
}

LogMailBody::LogMailBody(LogMailBody&& other) noexcept
    : mDevice(std::move(other.mDevice)), mLogs(std::move(other.mLogs)) {
    // A descriptor must have one owner: with its list empty, the source's destructor closes
    // nothing.
    other.mLogs.clear();
}

LogMailBody& LogMailBody::operator=(LogMailBody&& other) noexcept {
    // Without this test, a move onto itself would close the logs and lose them.
    if (this != &other) {
        // The descriptors held so far must be closed before the list is overwritten, or nothing
        // would close them any more.
        CloseLogs();
        mDevice = std::move(other.mDevice);
        mLogs = std::move(other.mLogs);
        other.mLogs.clear();
    }
    return *this;
}

LogMailBody::~LogMailBody() { CloseLogs(); }

void LogMailBody::CloseLogs() {
    for (Log& log : mLogs)
        if (log.fd >= 0) ::close(log.fd);
    mLogs.clear();
}

bool LogMailBody::WriteTo(const ByteSink& sink, std::string& reason) const {
    reason.clear();
    const std::string head = "Dear Quokka, Attached is the connection log for Videzidur Turbo."
                             "\n\n\n<BEGIN MESSAGE>"
                             "\nHARDWARE VERSION: " +
                             mDevice.hardwareModel + "\nOS VERSION: " + mDevice.systemVersion +
                             "\nBUILD VERSION: " + mDevice.buildVersion;
    if (!Put(sink, head)) return false;
    for (const Log& log : mLogs) {
        const std::string number = std::to_string(log.number);
        if (!log.leftOut.empty()) {
            // Where its block would be, so a reader of the logs sees the gap.
            if (!Put(sink, "\n\n\n<LOG" + number + " LEFT OUT: " + log.name + ": " + log.leftOut + ">")) return false;
            continue;
        }
        // The order of the operands is the order of the output. The first failure ends the whole
        // body, so the log's end line and the closing message line are then not written.
        if (!Put(sink, "\n\n\n<BEGIN LOG" + number + ">\n") || !CopyLog(log.fd, log.size, sink, log.name, reason) ||
            !Put(sink, "\n<END LOG" + number + ">"))
            return false;
    }
    return Put(sink, "\n\n\n<END MESSAGE>");
}

// An absent earlier log does not show up here, because Take drops it; only the first log can be
// listed as missing.
std::vector<std::string> LogMailBody::LeftOut() const {
    std::vector<std::string> leftOut;
    for (const Log& log : mLogs)
        if (!log.leftOut.empty()) leftOut.push_back(log.name + " (" + log.leftOut + ")");
    return leftOut;
}

} // namespace Nuzo
