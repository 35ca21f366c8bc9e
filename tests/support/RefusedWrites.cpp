#include "tests/support/RefusedWrites.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ZrTest {

namespace {

namespace fs = std::filesystem;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The regular files directly in the folder, by name.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

} // namespace

RefusedWrites::RefusedWrites(const std::string& folder, Way way) : mFolder(folder) {
    if (::geteuid() != 0 && way == Way::ReadOnly) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || ::chmod(folder.c_str(), 0500) != 0) {
            mWhy = SystemError("cannot make " + folder + " read-only");
            return;
        }
        mSavedMode = info.st_mode & 07777;
        mModeChanged = true;
        mError = EACCES;
        return;
    }
    if (::geteuid() == 0 && EnterPrivateMounts()) {
        if (way == Way::ReadOnly ? MountReadOnly() : MountFull()) return;
    }
    if (way == Way::Full) {
        // Every user may lower the limit of its own process.
        mSizeLimit = std::make_unique<FileSizeLimit>(0);
        mError = EFBIG;
        return;
    }
    if (mWhy.empty()) mWhy = "a read-only folder needs a private mount (root) or a user whom modes stop";
}

RefusedWrites::~RefusedWrites() {
    mSizeLimit.reset();
    if (mModeChanged) ::chmod(mFolder.c_str(), mSavedMode);
    // Unmounted first: should the thread fail to go back to the original
    // mounts (a thread it started since shares its view), the folder still
    // takes writes again.
    if (mMounted) ::umount2(mFolder.c_str(), MNT_DETACH);
    if (mOriginalMounts >= 0) {
        ::setns(mOriginalMounts, CLONE_NEWNS);
        ::close(mOriginalMounts);
    }
    // Entering a mount namespace moves the thread to its root folder.
    if (mOriginalDirectory >= 0) {
        [[maybe_unused]] const int back = ::fchdir(mOriginalDirectory);
        ::close(mOriginalDirectory);
    }
}

std::string RefusedWrites::Reason() const { return std::strerror(mError); }

bool RefusedWrites::EnterPrivateMounts() {
    mOriginalMounts = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    mOriginalDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mOriginalMounts < 0) {
        mWhy = SystemError("the thread's mounts cannot be kept");
        return false;
    }
    // A mount namespace takes the thread's own copy of its folder state; a
    // thread of a process with others may make one.
    if (::unshare(CLONE_NEWNS) != 0) {
        mWhy = SystemError("no mount namespace of our own");
        ::close(mOriginalMounts);
        mOriginalMounts = -1;
        return false;
    }
    // Nothing mounted here reaches the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        mWhy = SystemError("the mounts cannot be made private");
        return false;
    }
    return true;
}

bool RefusedWrites::MountReadOnly() {
    if (::mount(mFolder.c_str(), mFolder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        mWhy = SystemError("cannot bind " + mFolder);
        return false;
    }
    mMounted = true;
    if (::mount(nullptr, mFolder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        mWhy = SystemError("cannot make the bind of " + mFolder + " read-only");
        return false;
    }
    mError = EROFS;
    return true;
}

bool RefusedWrites::MountFull() {
    const std::map<std::string, std::string> files = FilesIn(mFolder);
    if (::mount("tmpfs", mFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0) {
        mWhy = SystemError("cannot mount a small tmpfs on " + mFolder);
        return false;
    }
    mMounted = true;
    for (const auto& [name, bytes] : files) std::ofstream(mFolder + "/" + name, std::ios::binary) << bytes;
    Fill();
    mError = ENOSPC;
    return true;
}

void RefusedWrites::Fill() {
    const int fd = ::open((mFolder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // Whole pages first, then the bytes left in the last one.
    const std::string page(4096, 'f');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

} // namespace ZrTest
