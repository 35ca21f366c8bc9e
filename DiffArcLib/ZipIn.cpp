/*
 * Gathers compressed input, inflates it chunk by chunk and queues the output for ReadData. AddData
 * calls Inflate only when more items wait and the next does not fit, so output may lag until
 * Flush, which has to follow the last AddData. An error is sticky: AddData then takes nothing and
 * Flush returns false.
 */
#include "DiffArcLib/ZipIn.h"

#include <algorithm>
#include <cstring>

namespace DiffArchive {

namespace {
constexpr size_t kInputBufferSize = 65536;
constexpr size_t kOutputChunkSize = 72089;
} // namespace

ZipIn::ZipIn(int dataType, size_t maxOutput)
    : mInputBuffer(kInputBufferSize), mChunk(kOutputChunkSize), mOutput(0, maxOutput), mMaxOutput(maxOutput) {
    mStream.data_type = dataType;
    if (inflateInit(&mStream) != Z_OK) {
        mError = true;
        // Kept apart from mError because a stream that fails later still has to be released with
        // inflateEnd.
        mInitFailed = true;
    }
}

ZipIn::~ZipIn() {
    if (!mInitFailed) inflateEnd(&mStream);
}

void ZipIn::Inflate() {
    if (mStreamEnded) {
        // Anything after the end of the stream is dropped.
        if (mInputSize > 0) mTrailingInput = true;
        mInputSize = 0;
        return;
    }
    mStream.next_in = mInputBuffer.data();
    mStream.avail_in = static_cast<uInt>(mInputSize);
    int result = Z_OK;
    do {
        mStream.next_out = mChunk.data();
        mStream.avail_out = static_cast<uInt>(mChunk.size());
        result = inflate(&mStream, Z_NO_FLUSH);
        // No progress possible: the output chunk filled exactly as the input
        // ran out on the previous round. That asks for more input.
        if (result == Z_BUF_ERROR) break;
        if (result != Z_OK && result != Z_STREAM_END) {
            mError = true;
            break;
        }
        const size_t produced = mChunk.size() - mStream.avail_out;
        // mProduced counts everything inflated, bytes already read out included, so draining the
        // queue does not raise the cap. It never exceeds mMaxOutput, so the subtraction cannot
        // wrap.
        if (produced > mMaxOutput - mProduced || !mOutput.WriteData(mChunk.data(), produced)) {
            mError = true;
            break;
        }
        mProduced += produced;
    } while (result != Z_STREAM_END && mStream.avail_out == 0);
    if (result == Z_STREAM_END) {
        mStreamEnded = true;
        if (mStream.avail_in > 0) mTrailingInput = true;
    }
    mInputSize = 0;
}

size_t ZipIn::AddData(const void* data, size_t size, size_t count) {
    if (mError || size == 0 || count == 0 || size > kInputBufferSize) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t taken = 0;
    while (count > 0 && !mError) {
        // Only whole items are copied: with items of 1000 bytes an empty buffer takes 65, and the
        // 536 bytes left over force an Inflate if more wait.
        const size_t fit = std::min(count, (kInputBufferSize - mInputSize) / size);
        std::memcpy(mInputBuffer.data() + mInputSize, bytes, fit * size);
        mInputSize += fit * size;
        bytes += fit * size;
        count -= fit;
        if (count > 0 && kInputBufferSize - mInputSize < size) Inflate();
        if (mError) return taken + fit;
        taken += fit;
    }
    return taken;
}

bool ZipIn::Flush() {
    if (!mError && mInputSize > 0) Inflate();
    return !mError && mStreamEnded;
}

size_t ZipIn::ReadData(void* buffer, size_t size, size_t count) { return mOutput.ReadData(buffer, size, count); }

} // namespace DiffArchive
