#pragma once
// Inflates a zlib stream (RFC 1950) pushed in as compressed pieces into a
// queue of bytes read back item by item. Compressed input gathers in a
// 64 KiB buffer and is inflated in large steps; Flush inflates the rest.
//
// Hostile input: the inflated total is capped (a package bomb stops with an
// error, not an allocation), an output chunk that fills exactly as the input
// runs out waits for more input rather than failing, and whether the stream
// reached its end (so its Adler-32 checksum was verified) and whether bytes
// came after that end are both reported.

#include "DiffArcLib/CircularBuffer.h"

#include <zlib.h>

#include <cstddef>
#include <vector>

namespace DiffArchive {

// The largest inflated body any reader accepts.
constexpr size_t kMaxInflatedSize = size_t{64} << 20;

class ZipIn {
public:
    explicit ZipIn(int dataType, size_t maxOutput = kMaxInflatedSize);
    ~ZipIn();
    ZipIn(const ZipIn&) = delete;
    ZipIn& operator=(const ZipIn&) = delete;

    // Takes whole items of size bytes; returns how many (count when all went
    // well, fewer once inflation failed).
    size_t AddData(const void* data, size_t size, size_t count);
    // Inflates whatever is buffered; true when the stream has reached its end.
    bool Flush();
    // Copies out and removes up to count whole items of size bytes.
    size_t ReadData(void* buffer, size_t size, size_t count);
    size_t GetDataAvailable() const { return mOutput.GetDataAvailable(); }

    bool HasFailed() const { return mError; }
    bool StreamEnded() const { return mStreamEnded; }
    // Compressed bytes arrived after the end of the stream (they were dropped).
    bool HadTrailingInput() const { return mTrailingInput; }

private:
    void Inflate();

    z_stream mStream{};
    std::vector<uint8_t> mInputBuffer;
    size_t mInputSize = 0;
    std::vector<uint8_t> mChunk;
    CircularBuffer mOutput;
    size_t mMaxOutput;
    size_t mProduced = 0;
    bool mError = false;
    bool mInitFailed = false;
    bool mStreamEnded = false;
    bool mTrailingInput = false;
};

} // namespace DiffArchive
