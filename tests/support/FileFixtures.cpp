/*
 * Sets up awkward files and limits for tests through direct system calls, and measures reads.
 * Setup steps throw when their call fails, so a test cannot go on without its fixture. Describing
 * a path and counting reads report failure in their result instead.
 */
#include "tests/support/FileFixtures.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ZrTest {

FileSizeLimit::FileSizeLimit(rlim_t maxBytes) {
    getrlimit(RLIMIT_FSIZE, &mSaved);
    // Ignored before the limit drops, because SIGXFSZ would by default end the process instead of
    // letting write return EFBIG.
    mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = mSaved;
    // Only the soft limit changes; with the hard limit kept, the destructor can raise it again
    // without privileges.
    limit.rlim_cur = maxBytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &mSaved);
    std::signal(SIGXFSZ, mSavedHandler);
}

void MakeFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed for " + path);
}

void MakeSymlink(const std::string& path, const std::string& target) {
    if (symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot make the link " + path);
}

std::string DescribePath(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISFIFO(info.st_mode)) return "pipe";
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        // readlink adds no terminating null, so the length bounds the text; a failed read gives an
        // empty target.
        return "link to " + std::string(target, length > 0 ? static_cast<size_t>(length) : 0);
    }
    return "file of " + std::to_string(info.st_size) + " bytes";
}

void MakeSparseFile(const std::string& path, long long size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ftruncate(fd, size) != 0)
        throw std::runtime_error("cannot make the sparse file " + path);
    close(fd);
}

namespace {

// The process's bytes read so far, from /proc/self/io ("rchar: N"); 0 when
// the kernel has no such count.
long long ProcessBytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

} // namespace

ReadCounter::ReadCounter() : mStart(ProcessBytesRead()) {}

long long ReadCounter::BytesRead() const {
    const long long now = ProcessBytesRead();
    // If the later count cannot be read, now is 0 and the result is 0, not negative.
    return now > mStart ? now - mStart : 0;
}

} // namespace ZrTest
