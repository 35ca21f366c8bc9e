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

// The device /proc/locks names the folder's locks by: its file system's
// own (the superblock's), as /proc/self/mountinfo gives it for the mount the
// descriptor was opened through. fstat's device can differ from it: a btrfs
// subvolume reports a device of its own. fstat's when the mount is not found.
dev_t LockTableDevice(int folderDescriptor, dev_t statDevice) {
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(folderDescriptor));
    std::string line;
    long mountId = -1;
    while (std::getline(info, line))
        if (std::sscanf(line.c_str(), "mnt_id: %ld", &mountId) == 1) break;
    if (mountId < 0) return statDevice;
    // "46 27 0:40 / /home rw - btrfs /dev/sda2 rw": the mount's id, its
    // parent's, then the device's numbers in decimal.
    std::ifstream mounts("/proc/self/mountinfo");
    while (std::getline(mounts, line)) {
        long id = -1;
        unsigned deviceMajor = 0, deviceMinor = 0;
        if (std::sscanf(line.c_str(), "%ld %*d %u:%u", &id, &deviceMajor, &deviceMinor) == 3 && id == mountId)
            return makedev(deviceMajor, deviceMinor);
    }
    return statDevice;
}

// The process holding the lock on the folder open at the descriptor, as the
// kernel's table of locks (/proc/locks) names it; 0 when none is found (it
// ended meanwhile, or lives in another process namespace).
pid_t DocumentsFolderLockHolder(int folderDescriptor) {
    struct stat folder {};
    if (::fstat(folderDescriptor, &folder) != 0) return 0;
    const dev_t device = LockTableDevice(folderDescriptor, folder.st_dev);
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
        if (std::strcmp(kind, "FLOCK") == 0 && pid > 0 && deviceMajor == major(device) &&
            deviceMinor == minor(device) && inode == folder.st_ino)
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
