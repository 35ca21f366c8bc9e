#include "Win32Fakery/Win32FileCopier.h"

#include "Common/AtomicFile.h"
#include "Common/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Win32Emulation {

namespace {

constexpr size_t kChunkSize = 8192;
constexpr size_t kBlockSize = 4096; // a file system block

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return mFd; }
    bool IsOpen() const { return mFd >= 0; }
    // Closes now and reports whether the close itself succeeded, which for a
    // written file is the last chance to hear of a failed write.
    bool Close() {
        if (mFd < 0) return true;
        const bool closed = ::close(mFd) == 0;
        mFd = -1;
        return closed;
    }

private:
    int mFd;
};

bool AllZero(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Writes the bytes read, a disk block at a time: a block of zeros is
// skipped over, not written, so it stays a hole.
bool WriteBlocks(int to, const char* bytes, size_t count) {
    for (size_t done = 0; done < count; done += kBlockSize) {
        const size_t size = std::min(kBlockSize, count - done);
        if (AllZero(bytes + done, size)) {
            if (::lseek(to, static_cast<off_t>(size), SEEK_CUR) < 0) return false;
        } else if (!NuzoCommon::WriteAllBytes(to, bytes + done, size)) {
            return false;
        }
    }
    return true;
}

// The file's length is set at the end, for a hole that ends it.
bool CopyBytes(int from, int to) {
    char chunk[kChunkSize];
    off_t length = 0;
    for (;;) {
        const ssize_t got = ::read(from, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return ::ftruncate(to, length) == 0;
        if (!WriteBlocks(to, chunk, static_cast<size_t>(got))) return false;
        length += got;
    }
}

} // namespace

bool CopyRegularFile(const std::string& source, const std::string& target, uint64_t maxBytes,
                     NuzoCommon::FileReadStatus* status) {
    // Only a regular file within its limit, never through a final link,
    // never waiting on a pipe.
    FileDescriptor in(
        NuzoCommon::OpenDescriptorWithinLimit(source, maxBytes, status, NuzoCommon::LinkPolicy::kRefuse));
    if (!in.IsOpen()) return false;

    std::string temporary = target + ".copy-XXXXXX";
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!out.IsOpen()) return false;

    const bool complete = CopyBytes(in.Get(), out.Get()) && ::fsync(out.Get()) == 0 && out.Close() &&
                          std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!complete) {
        out.Close();
        ::unlink(temporary.c_str());
    }
    return complete;
}

} // namespace Win32Emulation
