#pragma once
// Writing files so that a crash or a full disk never leaves half of one: the
// bytes go to a temporary file beside the target, every write is checked, the
// data is synced, and only then is it renamed over the target.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace NuzoCommon {

// Why a write failed: the system call that refused it and its error number.
struct FileWriteFailure {
    const char* call = "";
    int error = 0;

    // The system's text for the error and the call, as in "No space left on
    // device (write)".
    std::string Reason() const;
};

// Writes every byte to the descriptor, retrying short and interrupted writes;
// false on any error (errno then says which).
bool WriteAllBytes(int fd, const void* data, size_t size);

// Replaces the file with the bytes (a new file gets the mode); false on any
// error, with the previous file left as it was and no temporary file behind.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode = 0600);
// The same, and a failed write says why in failure.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, FileWriteFailure& failure,
                         mode_t mode = 0600);

// The same for bytes that arrive in pieces (a download): they go to the
// temporary file as they come, and Commit puts the whole file in place. A
// writer destroyed without a successful Commit removes its temporary file
// and leaves the target as it was.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the temporary file beside the path; false when it cannot.
    bool Open(const std::string& path, mode_t mode = 0600);
    // Appends the bytes; false on any error (the file is then never put in
    // place).
    bool Write(const void* data, size_t size);
    // Syncs the bytes and renames the temporary file over the target.
    bool Commit();
    // What made the first failed step fail; empty before any failure.
    const FileWriteFailure& Failure() const { return mFailure; }

private:
    void Discard();
    // Keeps errno as the reason of the failed call (the first one only);
    // returns false for the caller to pass on.
    bool Fail(const char* call);

    std::string mPath;
    std::string mTemporary;
    int mFd = -1;
    bool mFailed = false;
    FileWriteFailure mFailure;
};

// Removes the temporary files ("<name>.tmp.XXXXXX", regular files only) that
// writes of a run killed half-way left in the folder; links, folders and
// other names stay. Only for a folder no write is under way in (at start-up).
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace NuzoCommon
