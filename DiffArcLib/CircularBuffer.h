#pragma once
// A growing first-in, first-out byte queue. The storage is a ring: equal read
// and write positions mean empty, so it holds at most its capacity minus one
// byte, and grows (at least doubling) when a write does not fit. Storage
// vectors come from a small shared pool of reusable buffers and go back to
// it. A queue may be given a ceiling: growth never allocates past what the
// ceiling needs, and a write that would queue more than it is refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace DiffArchive {

using ByteVector = std::vector<uint8_t>;

class CircularBuffer {
public:
    static constexpr size_t kUnlimited = static_cast<size_t>(-1);

    // Storage of size bytes (1024 when 0).
    explicit CircularBuffer(size_t size, size_t maxQueued = kUnlimited);
    virtual ~CircularBuffer();
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    // Appends the bytes; false (and nothing queued) when they would pass the
    // ceiling.
    bool WriteData(const void* data, size_t length);
    // Copies length bytes from the read position without removing them;
    // false when fewer are queued.
    bool PeekData(void* buffer, size_t length) const;
    // Copies up to count whole items of size bytes out and removes them;
    // returns how many.
    size_t ReadData(void* buffer, size_t size, size_t count);
    // Moves the queued bytes to the start of a storage vector.
    void AlignBuffer();

    size_t GetDataAvailable() const;
    size_t Capacity() const { return mBuffer->size(); }

private:
    void CopyOut(size_t from, uint8_t* out, size_t length) const;

    std::unique_ptr<ByteVector> mBuffer;
    size_t mReadPos = 0;
    size_t mWritePos = 0;
    size_t mMaxQueued;
};

// The pool of storage vectors: 256 of 1024 bytes made once, handed out and
// taken back under a lock, freed at exit. Only small vectors are taken back.
std::unique_ptr<ByteVector> TakePooledBuffer(size_t minimumSize);
void ReturnPooledBuffer(std::unique_ptr<ByteVector> buffer);

} // namespace DiffArchive
