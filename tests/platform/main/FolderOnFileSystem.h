#pragma once
// A folder on a local file system of a kind, made for a test and gone with
// it: a tmpfs, an overlayfs (a folder of its lower layer), an ext4 and a
// btrfs subvolume (each on a file image through a loop device), mounted in
// a temporary folder. Mounting takes root's power to mount, loop devices
// for the images and the file systems' own programs (mkfs.ext4, mkfs.btrfs
// and btrfs); where one is missing, or a sandbox refuses the mount, the
// folder is not made and why is said, for the test to skip. A tmpfs is
// there without a mount too: /dev/shm is one on Linux.

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace ZrTest {

enum class LocalFileSystem { Tmpfs, Overlayfs, Ext4, BtrfsSubvolume };

// "tmpfs", "overlayfs", "ext4", "btrfs_subvolume": a test's name.
const char* LocalFileSystemName(LocalFileSystem kind);
inline void PrintTo(LocalFileSystem kind, std::ostream* out) { *out << LocalFileSystemName(kind); }

class FolderOnFileSystem {
public:
    explicit FolderOnFileSystem(LocalFileSystem kind);
    // Unmounts what it mounted.
    ~FolderOnFileSystem();
    FolderOnFileSystem(const FolderOnFileSystem&) = delete;
    FolderOnFileSystem& operator=(const FolderOnFileSystem&) = delete;

    // The folder's path, without a trailing slash; empty when it could not
    // be made.
    const std::string& Path() const { return mPath; }
    // Why it could not be made.
    const std::string& WhyNot() const { return mWhyNot; }

private:
    // Runs the program (looked for on PATH and in the system's sbin
    // folders); false with mWhyNot set when it is missing or fails.
    bool Run(const std::vector<std::string>& args);
    bool Mount(const std::vector<std::string>& options, const std::string& source, const std::string& at);
    // A file image of the size with the file system made by the program.
    bool MakeImage(const std::string& image, unsigned long long bytes, const std::vector<std::string>& mkfs);
    void MakeTmpfs();
    void MakeOverlayfs();
    void MakeExt4();
    void MakeBtrfsSubvolume();

    TempDir mPlace;
    std::vector<std::string> mMounted;
    std::string mShmFolder;
    std::string mPath;
    std::string mWhyNot;
};

} // namespace ZrTest
