#pragma once
// A package's inflated body, kept in an unnamed temporary file beside the
// package instead of in memory, so reading and applying a package of any
// size allowed takes the same few hundred kilobytes: the reader takes the
// records from it through a BodyReader, and the instructions copy their
// bytes from it when they run. The file has no name from the moment it is
// made (nothing is left behind, whatever ends the program) and goes when
// the body does.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace DiffArchive {

class InflatedBody {
public:
    // An empty body in a new file in the folder; null when none can be made.
    static std::unique_ptr<InflatedBody> CreateIn(const std::string& folder);
    ~InflatedBody();
    InflatedBody(const InflatedBody&) = delete;
    InflatedBody& operator=(const InflatedBody&) = delete;

    bool Append(const void* data, size_t size);
    uint64_t Size() const { return mSize; }
    // Copies size bytes from the offset; false when they are not all there.
    bool ReadAt(uint64_t offset, void* out, size_t size) const;
    // Writes size bytes from the offset to the file; false when they are not
    // all there or a write falls short.
    bool CopyTo(uint64_t offset, uint64_t size, FILE* target) const;

private:
    explicit InflatedBody(int fd) : mFd(fd) {}

    int mFd;
    uint64_t mSize = 0;
};

// Reads a body from a position on, through a window of the file.
class BodyReader {
public:
    explicit BodyReader(const InflatedBody& body, uint64_t position = 0);

    // Copies the next size bytes out; false (and nothing read) when fewer
    // remain.
    bool Read(void* out, size_t size);
    bool ReadU32(uint32_t* value);
    // Passes over the next size bytes; false when fewer remain.
    bool Skip(uint64_t size);
    uint64_t Position() const { return mPosition; }
    uint64_t Remaining() const { return mBody.Size() - mPosition; }

private:
    const InflatedBody& mBody;
    uint64_t mPosition;
    std::vector<uint8_t> mWindow;
    uint64_t mWindowStart = 0;
};

} // namespace DiffArchive
