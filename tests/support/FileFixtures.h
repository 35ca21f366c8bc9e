#pragma once
// Hostile things a test puts where the program expects its files, a way to
// make writes fail even for root (who ignores permissions), and a count of
// what the program read.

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

// Counts the bytes this process reads, by any thread or library, from its
// making on: the kernel's own count of every read call. A test shows with it
// that a reader left a huge or endless file unread, which the time the read
// took cannot show on a busy machine.
class ReadCounter {
public:
    ReadCounter();
    // Bytes read since the counter was made; 0 where the kernel keeps no
    // count (the test then shows nothing, and fails nothing).
    long long BytesRead() const;

private:
    long long mStart;
};

} // namespace ZrTest
