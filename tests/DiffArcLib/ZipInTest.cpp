// The inflating reader and its byte queue: the same bytes however the input
// is cut, the queue growing past its storage in order, the boundary where an
// output chunk fills exactly as the input runs out, a stream cut short,
// bytes after the end and the inflated-size cap.

#include "DiffArcLib/CircularBuffer.h"
#include "DiffArcLib/ZipIn.h"
#include "tests/DiffArcLib/PackageWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace {

using DiffArchive::CircularBuffer;
using DiffArchive::ZipIn;

// The fixed seed makes runs repeatable. Each pass appends 0 to 39 copies of one byte, and the
// final resize cuts off what went past the requested size.
std::string SampleData(size_t size) {
    std::mt19937 random(7);
    std::string data;
    // Runs of repeats between random bytes, so it compresses but not to nothing.
    while (data.size() < size) data.append(random() % 40, static_cast<char>(random()));
    data.resize(size);
    return data;
}

// Asks for everything as a single item, so the result is 1 only if all the bytes arrive. An empty
// queue skips the read, which would otherwise ask for an item of size zero.
std::string ReadAll(ZipIn& zipIn) {
    std::string out(zipIn.GetDataAvailable(), '\0');
    if (!out.empty()) {
        EXPECT_EQ(zipIn.ReadData(out.data(), out.size(), 1), 1u);
    }
    EXPECT_EQ(zipIn.GetDataAvailable(), 0u);
    return out;
}

// Reports through ended whether the stream's end was reached. HasFailed must stay false even for a
// stream cut short, since missing input is not an error by itself.
std::string InflateInPieces(const std::string& stream, size_t piece, bool* ended) {
    ZipIn zipIn(2);
    for (size_t at = 0; at < stream.size(); at += piece) {
        const size_t n = std::min(piece, stream.size() - at);
        EXPECT_EQ(zipIn.AddData(stream.data() + at, 1, n), n);
    }
    *ended = zipIn.Flush();
    EXPECT_FALSE(zipIn.HasFailed());
    return ReadAll(zipIn);
}

TEST(ZipInTest, TheSameBytesComeOutHoweverTheInputIsCut) {
    // At 72089 bytes to an output chunk, 600000 bytes fill eight chunks and part of a ninth.
    const std::string data = SampleData(600000);
    const std::string stream = ZrTest::Deflate(data);
    for (size_t piece : {size_t{1}, size_t{2048}, size_t{65536}, stream.size()}) {
        bool ended = false;
        EXPECT_EQ(InflateInPieces(stream, piece, &ended), data) << piece;
        EXPECT_TRUE(ended) << piece;
    }
}

TEST(ZipInTest, OutputFillingExactlyAsInputRunsOutWaitsForMoreInput) {
    // A full flush right after one output chunk's worth of bytes: the input
    // up to it inflates to exactly 72089 bytes and then runs out.
    const std::string data = SampleData(72089 * 3);
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, 6), Z_OK);
    // The extra 64 bytes leave room for the flush marker, which compressBound doesn't count.
    std::string out(compressBound(data.size()) + 64, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = 72089;
    // A full flush brings all pending output to a byte boundary, so the first firstPart bytes are
    // enough to inflate the 72089 bytes offered so far.
    ASSERT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    const size_t firstPart = out.size() - stream.avail_out;
    // next_in has already moved past the first part, so only the remaining count is set.
    stream.avail_in = static_cast<uInt>(data.size() - 72089);
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.erase(out.size() - stream.avail_out);
    deflateEnd(&stream);

    ZipIn zipIn(2);
    ASSERT_EQ(zipIn.AddData(out.data(), firstPart, 1), 1u);
    // Not at the end yet, but not failed either: the reader has to keep its state for the second
    // part.
    EXPECT_FALSE(zipIn.Flush());
    EXPECT_FALSE(zipIn.HasFailed());
    EXPECT_EQ(zipIn.GetDataAvailable(), 72089u);
    ASSERT_EQ(zipIn.AddData(out.data() + firstPart, out.size() - firstPart, 1), 1u);
    EXPECT_TRUE(zipIn.Flush());
    EXPECT_EQ(ReadAll(zipIn), data);
}

TEST(ZipInTest, ACutStreamNeverReachesItsEndAndTrailingBytesAreReported) {
    const std::string data = SampleData(100000);
    const std::string stream = ZrTest::Deflate(data);
    bool ended = true;
    // A zlib stream ends with a four-byte Adler-32 checksum, so this cut removes the checksum and
    // leaves the compressed data whole.
    const std::string cut = InflateInPieces(stream.substr(0, stream.size() - 4), 4096, &ended);
    EXPECT_FALSE(ended) << "the checksum never arrived";
    EXPECT_EQ(cut, data.substr(0, cut.size()));

    ZipIn zipIn(2);
    const std::string trailed = stream + "more";
    ASSERT_EQ(zipIn.AddData(trailed.data(), 1, trailed.size()), trailed.size());
    EXPECT_TRUE(zipIn.Flush());
    EXPECT_TRUE(zipIn.HadTrailingInput());
    EXPECT_EQ(zipIn.AddData("x", 1, 1), 1u) << "input after the end is taken and dropped";
    // Equal to data alone, so neither "more" nor the later "x" reached the output.
    EXPECT_EQ(ReadAll(zipIn), data);
}

TEST(ZipInTest, CorruptStreamsAndOversizedOutputFail) {
    const std::string bomb = ZrTest::Deflate(std::string(5000000, '\0'));
    // The cap is a fifth of the 5000000 bytes the stream would inflate to. Output made before the
    // cap was hit may stay queued, hence the upper bound below instead of an exact count.
    ZipIn capped(2, 1000000);
    capped.AddData(bomb.data(), 1, bomb.size());
    EXPECT_FALSE(capped.Flush());
    EXPECT_TRUE(capped.HasFailed());
    EXPECT_LE(capped.GetDataAvailable(), 1000000u);

    std::string corrupt = ZrTest::Deflate(SampleData(70000));
    corrupt[corrupt.size() / 2] ^= 0x55;
    // The last byte belongs to the checksum, so the stream is damaged there too, should the
    // changed middle still decode as valid codes.
    corrupt.back() ^= 0x01;
    ZipIn zipIn(2);
    zipIn.AddData(corrupt.data(), 1, corrupt.size());
    EXPECT_FALSE(zipIn.Flush());
    EXPECT_TRUE(zipIn.HasFailed());
    EXPECT_EQ(zipIn.AddData("x", 1, 1), 0u) << "nothing is taken after a failure";
}

// After four bytes are read, six remain and the next ten run past the end of 16 bytes of storage:
// "abcdef" fills it up and "ghij" goes to the front. Growing must copy from the read position, or
// "ghij" would come out too early. The last write brings the total to 42.
TEST(CircularBufferTest, GrowsPastItsStorageKeepingOrderAfterTheReadPositionMoved) {
    CircularBuffer queue(16);
    ASSERT_TRUE(queue.WriteData("0123456789", 10));
    char four[4];
    ASSERT_EQ(queue.ReadData(four, 4, 1), 1u);
    ASSERT_TRUE(queue.WriteData("abcdefghij", 10)); // wraps, then grows
    ASSERT_TRUE(queue.WriteData("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26));
    EXPECT_GT(queue.Capacity(), 16u);
    std::string rest(queue.GetDataAvailable(), '\0');
    ASSERT_EQ(queue.ReadData(rest.data(), 1, rest.size()), rest.size());
    EXPECT_EQ(rest, "456789abcdefghijABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(CircularBufferTest, ReadsOnlyWholeItemsAndRefusesWritesPastItsCeiling) {
    CircularBuffer queue(0, 8);
    ASSERT_TRUE(queue.WriteData("abcdef", 6));
    char items[8];
    // Six bytes hold one whole item of four; the other two stay queued.
    EXPECT_EQ(queue.ReadData(items, 4, 2), 1u);
    EXPECT_EQ(queue.GetDataAvailable(), 2u);
    char peek[2];
    EXPECT_TRUE(queue.PeekData(peek, 2));
    // peek has room for two bytes only, so a refused peek must not write anything.
    EXPECT_FALSE(queue.PeekData(peek, 3));
    // Two queued bytes plus seven make nine, over the ceiling of eight. The write is refused as a
    // whole and the queue keeps its two bytes.
    EXPECT_FALSE(queue.WriteData("1234567", 7));
    EXPECT_EQ(queue.GetDataAvailable(), 2u);
}

} // namespace
