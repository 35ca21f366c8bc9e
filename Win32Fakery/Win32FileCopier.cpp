#include "Win32Fakery/Win32FileCopier.h"

#include "Common/AtomicFile.h"
#include "Common/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Win32Emulation {

namespace {

constexpr size_t kChunkSize = 8192;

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

bool CopyBytes(int from, int to) {
    char chunk[kChunkSize];
    for (;;) {
        const ssize_t got = ::read(from, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!NuzoCommon::WriteAllBytes(to, chunk, static_cast<size_t>(got))) return false;
    }
}

} // namespace

bool CopyRegularFile(const std::string& source, const std::string& target) {
    // Only a regular file, never through a final link, never waiting on a pipe.
    FileDescriptor in(NuzoCommon::OpenRegularFileForReading(source, nullptr, NuzoCommon::LinkPolicy::kRefuse));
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
