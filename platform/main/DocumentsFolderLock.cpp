#include "platform/main/DocumentsFolderLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Nuzo {

namespace {

// The process holding the lock on the folder open at the descriptor, as the
// kernel's table of locks (/proc/locks) names it; 0 when none is found (it
// ended meanwhile, or lives in another process namespace).
pid_t DocumentsFolderLockHolder(int folderDescriptor) {
    struct stat folder {};
    if (::fstat(folderDescriptor, &folder) != 0) return 0;
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF": the device's
    // numbers in hexadecimal, then the inode. A waiter's line, with "->"
    // before its kind, does not scan and is passed over.
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        char kind[16] = {}, mode[16] = {}, access[16] = {};
        int pid = 0;
        unsigned deviceMajor = 0, deviceMinor = 0;
        unsigned long inode = 0;
        if (std::sscanf(line.c_str(), "%*d: %15s %15s %15s %d %x:%x:%lu", kind, mode, access, &pid, &deviceMajor,
                        &deviceMinor, &inode) != 7)
            continue;
        if (std::strcmp(kind, "FLOCK") == 0 && pid > 0 && deviceMajor == major(folder.st_dev) &&
            deviceMinor == minor(folder.st_dev) && inode == folder.st_ino)
            return pid;
    }
    return 0;
}

} // namespace

DocumentsFolderLock LockDocumentsFolder(const std::string& path) {
    DocumentsFolderLock lock;
    // Read access alone: a read-only folder is locked as well. Close-on-exec
    // from the start, as another thread may start a program at any time.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        lock.reason = std::strerror(errno);
        return lock;
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        lock.outcome = DocumentsFolderLock::Outcome::Held;
        lock.descriptor = folder;
        return lock;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        lock.outcome = DocumentsFolderLock::Outcome::InUse;
        lock.holder = DocumentsFolderLockHolder(folder);
    } else {
        lock.reason = std::strerror(error);
    }
    ::close(folder);
    return lock;
}

std::string DocumentsFolderInUseMessage(const std::string& path, pid_t holder) {
    const std::string process = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return "the Documents folder " + path + " is in use by another zororare" + process +
           "; close that one first, or give another folder with --home";
}

std::string DocumentsFolderNotLockedWarning(const std::string& path, const std::string& reason) {
    return "cannot lock the Documents folder " + path + " (" + reason +
           "): another zororare started on it is not refused";
}

} // namespace Nuzo
