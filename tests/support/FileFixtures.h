#pragma once
// Hostile things a test puts where the program expects its files, and a way
// to make writes fail even for root (who ignores permissions).

#include <string>
#include <sys/resource.h>

namespace ZrTest {

// While alive, files of this process cannot grow beyond maxBytes: a write
// past it fails with EFBIG (the signal it would raise is ignored), as on a
// full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    void (*mSavedHandler)(int) = nullptr;
};

// A named pipe at the path; nothing ever writes to it.
void MakeFifo(const std::string& path);
// A sparse file of the given size: huge to stat, nothing on disk.
void MakeSparseFile(const std::string& path, long long size);
// A symbolic link at the path to the target.
void MakeSymlink(const std::string& path, const std::string& target);

// What sits at the path, without following a link: "missing", "folder",
// "pipe", "link to <target>" or "file of <size> bytes". Two paths that
// describe alike hold the same kind of thing.
std::string DescribePath(const std::string& path);

} // namespace ZrTest
