#include "Common/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NuzoCommon {

namespace {

// Temporary files are "<name>.tmp.XXXXXX": the writer makes them and the
// start-up clean-up recognises them by these two parts.
constexpr char kTemporaryMark[] = ".tmp.";
constexpr size_t kTemporaryMarkLength = sizeof(kTemporaryMark) - 1;
constexpr char kUniqueSuffixTemplate[] = "XXXXXX"; // mkstemp's
constexpr size_t kUniqueSuffixLength = sizeof(kUniqueSuffixTemplate) - 1;

// "<name>.tmp.XXXXXX" with a non-empty name and six letters or digits.
bool IsTemporaryName(const char* name) {
    const size_t length = std::strlen(name);
    const size_t tail = kTemporaryMarkLength + kUniqueSuffixLength;
    if (length <= tail) return false;
    if (std::strncmp(name + length - tail, kTemporaryMark, kTemporaryMarkLength) != 0) return false;
    for (const char* c = name + length - kUniqueSuffixLength; *c != '\0'; ++c) {
        const bool alphanumeric = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

} // namespace

std::string FileWriteFailure::Reason() const {
    return std::string(std::strerror(error)) + " (" + call + ")";
}

bool WriteAllBytes(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO; // no progress and no error: never retried
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode) {
    FileWriteFailure ignored;
    return WriteFileAtomically(path, data, size, ignored, mode);
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, FileWriteFailure& failure,
                         mode_t mode) {
    AtomicFileWriter writer;
    const bool written = writer.Open(path, mode) && writer.Write(data, size) && writer.Commit();
    failure = writer.Failure();
    return written;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Fail(const char* call) {
    if (mFailure.error == 0) mFailure = FileWriteFailure{call, errno};
    mFailed = true;
    return false;
}

bool AtomicFileWriter::Open(const std::string& path, mode_t mode) {
    Discard();
    mFailure = FileWriteFailure{};
    // A unique name created exclusively: a stale file, folder or planted link
    // under any fixed temporary name can neither block the write nor redirect
    // it. The rename then replaces the directory entry of the target itself,
    // never what a link there points to.
    mTemporary = path + kTemporaryMark + kUniqueSuffixTemplate;
    mFd = ::mkostemp(mTemporary.data(), O_CLOEXEC);
    if (mFd < 0) {
        mTemporary.clear();
        return Fail("create");
    }
    mPath = path;
    return ::fchmod(mFd, mode) == 0 || Fail("chmod");
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (mFd < 0 || mFailed) return false;
    return WriteAllBytes(mFd, data, size) || Fail("write");
}

bool AtomicFileWriter::Commit() {
    if (mFd < 0) {
        errno = EBADF;
        return Fail("commit");
    }
    bool ok = !mFailed && (::fsync(mFd) == 0 || Fail("fsync"));
    ok = (::close(mFd) == 0 || Fail("close")) && ok;
    mFd = -1;
    ok = ok && (std::rename(mTemporary.c_str(), mPath.c_str()) == 0 || Fail("rename"));
    if (ok) mTemporary.clear();
    Discard();
    return ok;
}

void AtomicFileWriter::Discard() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    if (!mTemporary.empty()) ::unlink(mTemporary.c_str());
    mTemporary.clear();
    mFailed = false;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return 0;
    const int folderFd = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat info {};
        // The entry itself, never what a link there points to.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace NuzoCommon
