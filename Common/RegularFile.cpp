/*
 * Opens files so that only a regular file yields a descriptor or stream. The readers all go
 * through OpenRegular, which applies the link rule and reports a status; OpenWithin adds the size
 * limit, ReadWithin the reading and StreamOf the stdio wrapper. The functions named for a limit
 * also send a line to the oversize log, while ReadRegularFile leaves the telling to its caller.
 * The player folder and the oversize log are shared by all threads, each under its own mutex.
 */
#include "Common/RegularFile.h"

#include "Common/Diagnostics.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace NuzoCommon {

namespace {

void Report(FileReadStatus* status, FileReadStatus value) {
    if (status != nullptr) *status = value;
}

// Reads until end of file or until more than maxBytes arrived (the file grew
// since its size was taken); false on a read error or when it grew too large.
bool ReadAtMost(int fd, size_t maxBytes, std::string& bytes) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal that interrupts the read before any byte came is no failure, so the read is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        // The subtraction cannot wrap, because bytes starts empty and grows only after passing
        // this check. With maxBytes 100 and 90 bytes held, 10 more are taken and 11 end the read.
        if (static_cast<size_t>(got) > maxBytes - bytes.size()) return false;
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

std::mutex gPlayerFolderLock;
std::string gPlayerFolder;

bool IsInPlayerFolder(const std::string& path) {
    const std::lock_guard<std::mutex> hold(gPlayerFolderLock);
    // An empty folder would be a prefix of every path, hence the first test. The slash
    // SetPlayerFolder puts at the end keeps a folder "/a/Doc" from matching "/a/Docs/x".
    return !gPlayerFolder.empty() && path.compare(0, gPlayerFolder.size(), gPlayerFolder) == 0;
}

// The descriptor of the regular file at the path, with its size in *size
// when asked; -1 and the reason otherwise.
int OpenRegular(const std::string& path, FileReadStatus* status, LinkPolicy links, uint64_t* size) {
    // Must come before the open flags are worked out, as it overrides the caller's policy.
    if (IsInPlayerFolder(path)) links = LinkPolicy::kRefuse;
    // O_NONBLOCK: opening a pipe with no writer must not wait for one.
    const int noFollow = links == LinkPolicy::kRefuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (fd < 0) {
        // ENOTDIR means that a name along the path is no folder, so nothing can exist at the path
        // and it counts as missing.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        // O_NOFOLLOW refuses a link at the path with ELOOP.
        const bool link = errno == ELOOP && links == LinkPolicy::kRefuse;
        Report(status, missing ? FileReadStatus::kMissing : link ? FileReadStatus::kLink : FileReadStatus::kUnreadable);
        return -1;
    }
    struct stat info {};
    // The question goes to the opened descriptor, not the path, so a file swapped in after the
    // open cannot change the answer. Folders open without error and are turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Report(status, FileReadStatus::kNotRegularFile);
        return -1;
    }
    if (size != nullptr) *size = static_cast<uint64_t>(info.st_size);
    // Back to ordinary blocking reads for the regular file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    Report(status, FileReadStatus::kOk);
    return fd;
}

// The descriptor of the regular file at the path when it holds at most
// maxBytes, else -1 with the reason (and the size of one too large).
int OpenWithin(const std::string& path, uint64_t maxBytes, FileReadStatus& status, LinkPolicy links, uint64_t& size) {
    const int fd = OpenRegular(path, &status, links, &size);
    // When the open failed, size was never set, and the status OpenRegular gave stands. A file of
    // exactly maxBytes is accepted.
    if (fd < 0 || size <= maxBytes) return fd;
    ::close(fd);
    status = FileReadStatus::kTooLarge;
    return -1;
}

// A stdio stream ("rb") of the open descriptor; null, the descriptor closed
// and kUnreadable, when it cannot be had.
std::FILE* StreamOf(int fd, FileReadStatus* status) {
    // The status is left alone here, since the failed open has already given its reason.
    if (fd < 0) return nullptr;
    // From here the stream owns the descriptor, and fclose closes both.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        Report(status, FileReadStatus::kUnreadable);
    }
    return file;
}

FileReadStatus ReadWithin(const std::string& path, uint64_t maxBytes, std::string& bytes, LinkPolicy links,
                          uint64_t& size) {
    bytes.clear();
    FileReadStatus status = FileReadStatus::kOk;
    const int fd = OpenWithin(path, maxBytes, status, links, size);
    if (fd < 0) return status;
    // The size is at most maxBytes by now, which bounds this allocation.
    bytes.reserve(static_cast<size_t>(size));
    // A file that grows past the limit while being read ends as kUnreadable, not kTooLarge, and
    // the part already read is dropped below.
    if (!ReadAtMost(fd, static_cast<size_t>(maxBytes), bytes)) status = FileReadStatus::kUnreadable;
    ::close(fd);
    if (status != FileReadStatus::kOk) bytes.clear();
    return status;
}

// "too large: N bytes, at most M".
std::string DescribeTooLarge(uint64_t size, uint64_t maxBytes) {
    return "too large: " + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes);
}

std::mutex gOversizeLogLock;
OversizeLog gOversizeLog;

void SayIfTooLarge(const std::string& path, FileReadStatus status, uint64_t size, uint64_t maxBytes) {
    if (status != FileReadStatus::kTooLarge) return;
    const std::string line = path + ": " + DescribeTooLarge(size, maxBytes);
    OversizeLog log;
    {
        const std::lock_guard<std::mutex> hold(gOversizeLogLock);
        // The log is copied under the lock and called after it is released, so a log that itself
        // reaches SetOversizeLog or another oversize line does not deadlock.
        log = gOversizeLog;
    }
    if (log)
        log(line);
    else
        WriteDiagnostic(line + "\n");
}

} // namespace

void SetPlayerFolder(const std::string& folder) {
    const std::lock_guard<std::mutex> hold(gPlayerFolderLock);
    // "/a/b" is stored as "/a/b/", the form IsInPlayerFolder relies on; an empty folder stays
    // empty and switches the rule off.
    gPlayerFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

int OpenRegularFileForReading(const std::string& path, FileReadStatus* status, LinkPolicy links) {
    return OpenRegular(path, status, links, nullptr);
}

std::FILE* OpenRegularFileStream(const std::string& path, FileReadStatus* status, LinkPolicy links) {
    return StreamOf(OpenRegularFileForReading(path, status, links), status);
}

bool IsReadableRegularFile(const std::string& path, LinkPolicy links) {
    const int fd = OpenRegularFileForReading(path, nullptr, links);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

FileReadStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, LinkPolicy links) {
    uint64_t size = 0;
    return ReadWithin(path, maxBytes, bytes, links, size);
}

int OpenDescriptorWithinLimit(const std::string& path, uint64_t maxBytes, FileReadStatus* status, LinkPolicy links) {
    // Kept locally because the oversize line needs the reason even when the caller passed a null
    // status.
    FileReadStatus why = FileReadStatus::kOk;
    uint64_t size = 0;
    const int fd = OpenWithin(path, maxBytes, why, links, size);
    SayIfTooLarge(path, why, size, maxBytes);
    Report(status, why);
    return fd;
}

std::FILE* OpenFileWithinLimit(const std::string& path, uint64_t maxBytes, FileReadStatus* status) {
    FileReadStatus why = FileReadStatus::kOk;
    std::FILE* file = StreamOf(OpenDescriptorWithinLimit(path, maxBytes, &why), &why);
    Report(status, why);
    return file;
}

FileReadStatus ReadFileWithinLimit(const std::string& path, uint64_t maxBytes, std::string& bytes) {
    uint64_t size = 0;
    const FileReadStatus status = ReadWithin(path, maxBytes, bytes, LinkPolicy::kFollow, size);
    SayIfTooLarge(path, status, size, maxBytes);
    return status;
}

void SetOversizeLog(OversizeLog log) {
    const std::lock_guard<std::mutex> hold(gOversizeLogLock);
    gOversizeLog = std::move(log);
}

std::FILE* OpenPrivateFileForWriting(const std::string& path, bool append) {
    // O_NONBLOCK makes opening a pipe without a reader fail at once instead of waiting for one.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return nullptr;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The mode given to open counts only for a file it creates, so fchmod brings an existing one
    // to 0600 too. The "w" of fdopen truncates nothing; O_TRUNC has already done that.
    std::FILE* file = regular && ::fchmod(fd, 0600) == 0 ? ::fdopen(fd, append ? "a" : "w") : nullptr;
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

const char* DescribeFileReadStatus(FileReadStatus status) {
    switch (status) {
    case FileReadStatus::kOk: return "read";
    case FileReadStatus::kMissing: return "missing";
    case FileReadStatus::kNotRegularFile: return "not a regular file";
    case FileReadStatus::kLink: return "a link, not followed";
    case FileReadStatus::kTooLarge: return "too large";
    case FileReadStatus::kUnreadable: return "unreadable";
    }
    // Reached only by a value outside the enumeration.
    return "unreadable";
}

} // namespace NuzoCommon
