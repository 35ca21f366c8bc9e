/*
 * Makes a folder on a chosen kind of file system by running the system's own mount and mkfs
 * programs as child processes. The constructor picks one maker by kind; the makers go through
 * Mount and MakeImage, which both end in Run, where a failure is written into mWhyNot. A maker
 * sets mPath only once its last step has worked, so a test sees either a path or a reason. The
 * destructor undoes the mounts recorded in mMounted before the temporary folder that holds them is
 * removed.
 */
#include "tests/platform/main/FolderOnFileSystem.h"

#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <linux/magic.h>
#include <sstream>

#include "tests/support/ChildProgram.h"

namespace ZrTest {

namespace {

namespace fs = std::filesystem;

// mkfs and mount take a fraction of this; only a hang reaches it.
constexpr auto kCommandLimit = std::chrono::minutes(2);

// The programs of the file systems live in sbin, which a user's PATH may
// leave out.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(std::string(path ? path : "") + ":/usr/local/sbin:/usr/sbin:/sbin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in "/bin::/usr/bin" or from an unset PATH, would otherwise give
        // "/name" at the root.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

bool IsTmpfs(const std::string& path) {
    struct statfs about {};
    return statfs(path.c_str(), &about) == 0 && about.f_type == TMPFS_MAGIC;
}

} // namespace

const char* LocalFileSystemName(LocalFileSystem kind) {
    switch (kind) {
    case LocalFileSystem::Tmpfs: return "tmpfs";
    case LocalFileSystem::Overlayfs: return "overlayfs";
    case LocalFileSystem::Ext4: return "ext4";
    case LocalFileSystem::BtrfsSubvolume: return "btrfs_subvolume";
    }
    return "unknown";
}

FolderOnFileSystem::FolderOnFileSystem(LocalFileSystem kind) {
    switch (kind) {
    case LocalFileSystem::Tmpfs: MakeTmpfs(); break;
    case LocalFileSystem::Overlayfs: MakeOverlayfs(); break;
    case LocalFileSystem::Ext4: MakeExt4(); break;
    case LocalFileSystem::BtrfsSubvolume: MakeBtrfsSubvolume(); break;
    }
    // Run never clears an old reason, so a maker that recovers from a failure must empty mWhyNot
    // itself or its path is dropped here.
    if (!mWhyNot.empty()) mPath.clear();
}

FolderOnFileSystem::~FolderOnFileSystem() {
    // The last mounted first; a mount still busy is taken out of the tree
    // at once and let go when its last user is.
    for (auto at = mMounted.rbegin(); at != mMounted.rend(); ++at)
        if (!Run({"umount", *at})) Run({"umount", "-l", *at});
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    if (!mShmFolder.empty()) fs::remove_all(mShmFolder, ignored);
}

bool FolderOnFileSystem::Run(const std::vector<std::string>& args) {
    ChildSetup setup;
    setup.args = args;
    // Only the copy in setup gets the full path; the messages below use the name as the caller
    // gave it.
    setup.args[0] = FindProgram(args[0]);
    if (setup.args[0].empty()) {
        mWhyNot = "no " + args[0] + " program on this machine";
        return false;
    }
    const ChildEnd end = RunChildWithin(setup, kCommandLimit);
    if (end.started && end.ended && end.exitCode == 0) return true;
    std::string command;
    for (const std::string& arg : args) command += (command.empty() ? "" : " ") + arg;
    mWhyNot = command + ": " + end.Describe() + (end.err.empty() ? "" : ": " + end.err);
    return false;
}

bool FolderOnFileSystem::Mount(const std::vector<std::string>& options, const std::string& source,
                               const std::string& at) {
    // mount needs its target folder to exist already.
    fs::create_directories(at);
    std::vector<std::string> args = {"mount"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {source, at});
    if (!Run(args)) return false;
    // Recorded only after success, so the destructor unmounts nothing that was never mounted.
    mMounted.push_back(at);
    return true;
}

bool FolderOnFileSystem::MakeImage(const std::string& image, unsigned long long bytes,
                                   const std::vector<std::string>& mkfs) {
    // Sparse: only what the file system writes takes room.
    mPlace.WriteFile(fs::path(image).filename().string(), "");
    // resize_file works only on an existing file, hence the empty one written first; the image
    // must lie directly in mPlace, as only its file name is passed there.
    fs::resize_file(image, bytes);
    std::vector<std::string> args = mkfs;
    args.push_back(image);
    return Run(args);
}

void FolderOnFileSystem::MakeTmpfs() {
    const std::string at = mPlace / "tmpfs";
    if (Mount({"-t", "tmpfs", "-o", "size=16m"}, "zrtest", at)) {
        mPath = at + "/home";
        fs::create_directory(mPath);
        return;
    }
    if (!IsTmpfs("/dev/shm")) {
        // Added to the reason Mount left, so both failures are told.
        mWhyNot += "; and /dev/shm is no tmpfs";
        return;
    }
    std::string pattern = "/dev/shm/zrtest-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        mWhyNot += "; and no folder can be made in /dev/shm";
        return;
    }
    mShmFolder = mPath = pattern;
    mWhyNot.clear();
}

void FolderOnFileSystem::MakeOverlayfs() {
    const std::string lower = mPlace / "lower", upper = mPlace / "upper", work = mPlace / "work";
    // "home" is made in the lower layer alone and shows through the merged mount.
    fs::create_directories(lower + "/home");
    fs::create_directories(upper);
    fs::create_directories(work);
    const std::string at = mPlace / "merged";
    if (Mount({"-t", "overlay", "-o", "lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work}, "zrtest", at))
        mPath = at + "/home";
}

void FolderOnFileSystem::MakeExt4() {
    const std::string image = mPlace / "ext4.img", at = mPlace / "ext4";
    // 32ull << 20 is 33554432 bytes, 32 MiB; mount is tried only if the image was made.
    if (MakeImage(image, 32ull << 20, {"mkfs.ext4", "-q", "-F"}) && Mount({"-o", "loop"}, image, at)) {
        mPath = at + "/home";
        fs::create_directory(mPath);
    }
}

void FolderOnFileSystem::MakeBtrfsSubvolume() {
    // The smallest btrfs mkfs.btrfs makes is a little over 100 MiB.
    const std::string image = mPlace / "btrfs.img", at = mPlace / "btrfs";
    // If creating the subvolume fails, the mount is already in mMounted and still gets undone.
    if (MakeImage(image, 256ull << 20, {"mkfs.btrfs", "-q"}) && Mount({"-o", "loop"}, image, at) &&
        Run({"btrfs", "-q", "subvolume", "create", at + "/home"}))
        mPath = at + "/home";
}

} // namespace ZrTest
