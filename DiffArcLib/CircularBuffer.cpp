/*
 * A byte queue in a ring that grows up to a set limit, with its storage borrowed from a pool
 * shared by the whole process. Writing moves the write position and reading the read position,
 * both wrapping at the capacity. The pool is locked, but a queue itself is not, so one used from
 * several threads needs locking by its callers.
 */
#include "DiffArcLib/CircularBuffer.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace DiffArchive {

namespace {

constexpr size_t kDefaultSize = 1024;
constexpr int kPooledBuffers = 256;
// Larger storage (an inflated package runs to megabytes) is freed rather
// than kept for the rest of the run; so is anything past twice the first fill.
constexpr size_t kMaxPooledSize = 64 * 1024;
constexpr size_t kMaxPooledCount = 2 * kPooledBuffers;

class BufferPool {
public:
    BufferPool() {
        for (int i = 0; i < kPooledBuffers; ++i) mFree.push_back(std::make_unique<ByteVector>(kDefaultSize));
    }
    ~BufferPool() {
        std::lock_guard<std::mutex> lock(mMutex);
        mInUse = false;
        mFree.clear();
    }

    // Takes the first free buffer that is large enough, so the result may be larger than asked for
    // and may still hold old bytes.
    std::unique_ptr<ByteVector> Take(size_t minimumSize) {
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto it = mFree.begin(); it != mFree.end(); ++it) {
            if ((*it)->size() >= minimumSize) {
                std::unique_ptr<ByteVector> found = std::move(*it);
                mFree.erase(it);
                return found;
            }
        }
        return std::make_unique<ByteVector>(minimumSize);
    }

    // After exit has torn the pool down, buffers are simply freed.
    void Give(std::unique_ptr<ByteVector> buffer) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mInUse && buffer->size() <= kMaxPooledSize && mFree.size() < kMaxPooledCount)
            mFree.push_back(std::move(buffer));
    }

private:
    std::mutex mMutex;
    std::list<std::unique_ptr<ByteVector>> mFree;
    bool mInUse = true;
};

BufferPool& Pool() {
    // Built on first use; the language makes that initialization thread-safe.
    static BufferPool pool;
    return pool;
}

} // namespace

std::unique_ptr<ByteVector> TakePooledBuffer(size_t minimumSize) { return Pool().Take(minimumSize); }

void ReturnPooledBuffer(std::unique_ptr<ByteVector> buffer) { Pool().Give(std::move(buffer)); }

CircularBuffer::CircularBuffer(size_t size, size_t maxQueued)
    : mBuffer(TakePooledBuffer(size == 0 ? kDefaultSize : size)), mMaxQueued(maxQueued) {}

CircularBuffer::~CircularBuffer() { ReturnPooledBuffer(std::move(mBuffer)); }

size_t CircularBuffer::GetDataAvailable() const {
    // With capacity 1024, read position 1000 and write position 10, 34 bytes are queued. Equal
    // positions mean empty, so one byte of the ring must stay unused.
    return (mWritePos + Capacity() - mReadPos) % Capacity();
}

bool CircularBuffer::WriteData(const void* data, size_t length) {
    const size_t queued = GetDataAvailable();
    // Compared by subtraction, since queued + length could overflow.
    if (length > mMaxQueued || queued > mMaxQueued - length) return false;
    // Uses >= because a completely full ring would look empty.
    if (length + queued >= Capacity()) {
        // Resizing adds space at the end, which would split wrapped data, so the queue is first
        // moved to the front.
        AlignBuffer();
        // Doubling keeps the number of growth steps logarithmic; the ceiling
        // keeps a hostile stream from making it allocate far past the limit.
        size_t grown = 2 * (length + Capacity()) + 1;
        // With capacity 1024, an empty queue, 2000 bytes to write and a limit of 4096, 6049 is cut
        // to 4097: the limit plus the unused byte.
        if (mMaxQueued != kUnlimited) grown = std::min(grown, std::max(mMaxQueued + 1, queued + length + 1));
        mBuffer->resize(grown, 0);
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The part up to the end of the storage goes first and the rest to the front: 100 bytes at
    // position 1000 of 1024 split into 24 and 76.
    const size_t firstPart = std::min(length, Capacity() - mWritePos);
    if (firstPart > 0) std::memcpy(mBuffer->data() + mWritePos, bytes, firstPart);
    if (length > firstPart) std::memcpy(mBuffer->data(), bytes + firstPart, length - firstPart);
    mWritePos = (mWritePos + length) % Capacity();
    return true;
}

void CircularBuffer::CopyOut(size_t from, uint8_t* out, size_t length) const {
    const size_t firstPart = std::min(length, Capacity() - from);
    if (firstPart > 0) std::memcpy(out, mBuffer->data() + from, firstPart);
    if (length > firstPart) std::memcpy(out + firstPart, mBuffer->data(), length - firstPart);
}

// All or nothing, unlike ReadData, and the read position stays where it is.
bool CircularBuffer::PeekData(void* buffer, size_t length) const {
    if (length > GetDataAvailable()) return false;
    CopyOut(mReadPos, static_cast<uint8_t*>(buffer), length);
    return true;
}

size_t CircularBuffer::ReadData(void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    // Only whole items are taken: with 10 bytes queued and items of 4, two are read and 2 bytes
    // remain. Dividing also keeps items * size from overflowing.
    const size_t items = std::min(count, GetDataAvailable() / size);
    CopyOut(mReadPos, static_cast<uint8_t*>(buffer), items * size);
    mReadPos = (mReadPos + items * size) % Capacity();
    return items;
}

void CircularBuffer::AlignBuffer() {
    if (mReadPos == 0) return;
    const size_t queued = GetDataAvailable();
    // Taken before any member changes, so a failed allocation leaves the queue intact. The new
    // buffer may be larger, so the queued size and the copy must come before the swap, while
    // Capacity() still fits the old positions.
    std::unique_ptr<ByteVector> aligned = TakePooledBuffer(Capacity());
    CopyOut(mReadPos, aligned->data(), queued);
    std::swap(mBuffer, aligned);
    ReturnPooledBuffer(std::move(aligned));
    mReadPos = 0;
    mWritePos = queued;
}

} // namespace DiffArchive
