/*
 * Checks the CAF reader by writing small files into a temporary folder and opening them from
 * there. The parameterised test takes each layout row through the writer, `Open`, `ReadPackets`
 * and `PcmFrameReader`, then compares the decoded frames with the doubles it began with. Separate
 * tests cover a data chunk without a known size, reads at and past the last packet, and a missing
 * file. The damage rows are cut and rejoined from one valid file or made from an altered
 * `CafSpec`, and each must make `Open` fail with a reason and leave later reads failing too.
 */
#include "AudioFakery/CafFile.h"
#include "AudioFakery/PcmFrameReader.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Nuzo::CafFile;
using ZrTest::CafSpec;

struct LayoutRow {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    uint32_t channels;
    uint32_t bits;
    bool isFloat;
    bool littleEndian;
    bool packetTable;
    // When set, the file carries a five-byte cookie; when clear, the reader must report an empty
    // one.
    bool cookie;
};

class CafLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

// Every layout reads back the samples that were written, within the
// rounding of its sample size.
TEST_P(CafLayoutTest, ReadsFormatAndSamplesBack)
{
    const LayoutRow& row = GetParam();
    CafSpec spec;
    spec.sampleRate = 22050.0;
    spec.channels = row.channels;
    spec.bits = row.bits;
    spec.isFloat = row.isFloat;
    spec.littleEndian = row.littleEndian;
    // 300 frames at 22050 Hz hold six periods of 441 Hz, 50 frames each. The vector has 300 *
    // channels entries, interleaved.
    spec.samples = ZrTest::MakeSine(441.0, spec.sampleRate, 300, row.channels);
    // Both channels of the sine would otherwise be alike, and a reader that swapped left and right
    // would still pass.
    if (row.channels == 2) {
        for (size_t i = 1; i < spec.samples.size(); i += 2)
            spec.samples[i] = -spec.samples[i]; // tell the sides apart
    }
    spec.withPacketTable = row.packetTable;
    // Two different trims, so that exchanged priming and remainder fields are noticed. The packet
    // count expected below stays 300: trimmed frames still count as packets.
    spec.primingFrames = row.packetTable ? 12 : 0;
    spec.remainderFrames = row.packetTable ? 7 : 0;
    if (row.cookie)
        spec.magicCookie = {1, 2, 3, 4, 5};

    ZrTest::TempDir dir;
    dir.WriteFile("sound.caf", ZrTest::MakeCafFile(spec));
    CafFile file;
    ASSERT_EQ(file.Open(dir / "sound.caf"), Nuzo::kAudioNoErr) << file.ErrorText();

    const auto& format = file.Format();
    EXPECT_EQ(format.mSampleRate, 22050.0);
    EXPECT_EQ(format.mFormatID, Nuzo::kAudioFormatLinearPCM);
    EXPECT_EQ(format.mChannelsPerFrame, row.channels);
    EXPECT_EQ(format.mBitsPerChannel, row.bits);
    // One packet is one frame of linear PCM: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
    EXPECT_EQ(format.mBytesPerPacket, row.channels * row.bits / 8);
    EXPECT_EQ(file.PacketSizeUpperBound(), format.mBytesPerPacket);
    EXPECT_EQ((format.mFormatFlags & Nuzo::kAudioFormatFlagIsFloat) != 0, row.isFloat);
    // Byte order means nothing for one-byte samples, so the mono8 row, though marked big-endian,
    // expects the flag to be clear.
    EXPECT_EQ((format.mFormatFlags & Nuzo::kAudioFormatFlagIsBigEndian) != 0, !row.littleEndian && row.bits > 8);
    EXPECT_EQ(file.PacketCount(), 300);
    EXPECT_EQ(file.HasPacketTable(), row.packetTable);
    EXPECT_EQ(file.PacketTable().mPrimingFrames, row.packetTable ? 12 : 0);
    EXPECT_EQ(file.PacketTable().mRemainderFrames, row.packetTable ? 7 : 0);
    EXPECT_EQ(file.MagicCookie().size(), row.cookie ? 5u : 0u);

    std::vector<uint8_t> bytes(300 * format.mBytesPerPacket);
    // `packets` goes in as the number wanted and comes back as the number read, which is why it is
    // checked again after the call.
    uint32_t packets = 300, byteCount = 0;
    ASSERT_EQ(file.ReadPackets(0, &packets, bytes.data(), &byteCount), Nuzo::kAudioNoErr);
    ASSERT_EQ(packets, 300u);
    ASSERT_EQ(byteCount, bytes.size());

    Nuzo::PcmFrameReader reader;
    // The frame reader gets the format the file reported, not the spec, so a wrong flag or size
    // there also shows up as wrong samples below.
    ASSERT_TRUE(reader.Configure(format));
    Nuzo::AudioBufferList list;
    list.mNumberBuffers = 1;
    list.mBuffers[0].mData = bytes.data();
    list.mBuffers[0].mDataByteSize = byteCount;
    // Quantisation of the sample size, but never finer than the float frames hold.
    double tolerance = row.isFloat ? 1e-6 : std::max(1e-6, 2.0 / double(int64_t(1) << (row.bits - 1)));
    // The tolerance is two steps of the sample size: 2 / 128 = 0.015625 for 8 bits and 2 / 32768,
    // about 0.00006, for 16. At 24 and 32 bits the floor of 1e-6 takes over.
    for (uint32_t i = 0; i < 300; ++i) {
        Nuzo::StereoFrame frame = reader.Read(list, i);
        double left = spec.samples[i * row.channels];
        // A mono file must come out with the same value on both sides.
        double right = row.channels == 2 ? spec.samples[i * 2 + 1] : left;
        ASSERT_NEAR(frame.left, left, tolerance) << "frame " << i;
        ASSERT_NEAR(frame.right, right, tolerance) << "frame " << i;
    }
}

// The rows mix byte order, sample size, packet table and cookie rather than covering every
// combination. A new row needs a sample size that both the writer and `PcmFrameReader` accept.
INSTANTIATE_TEST_SUITE_P(Layouts, CafLayoutTest,
                         ::testing::Values(LayoutRow{"mono16le", 1, 16, false, true, false, false},
                                           LayoutRow{"mono16be", 1, 16, false, false, false, false},
                                           LayoutRow{"stereo16le", 2, 16, false, true, true, true},
                                           LayoutRow{"stereo16be", 2, 16, false, false, true, false},
                                           LayoutRow{"monoFloatLe", 1, 32, true, true, false, true},
                                           LayoutRow{"stereoFloatBe", 2, 32, true, false, true, true},
                                           LayoutRow{"stereoDoubleLe", 2, 64, true, true, false, false},
                                           LayoutRow{"mono24be", 1, 24, false, false, false, false},
                                           LayoutRow{"stereo32le", 2, 32, false, true, false, false},
                                           LayoutRow{"mono8", 1, 8, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The default spec is mono 16-bit, so 64 samples are 128 bytes. The reader has to derive the 64
// packets from where the file ends, as the chunk header gives no usable size.
TEST(CafFileTest, DataChunkOfUnknownSizeRunsToTheEndOfTheFile)
{
    CafSpec spec;
    spec.samples = ZrTest::MakeSine(100.0, 44100.0, 64, 1);
    spec.dataSizeToEndOfFile = true;
    ZrTest::TempDir dir;
    dir.WriteFile("open.caf", ZrTest::MakeCafFile(spec));
    CafFile file;
    ASSERT_EQ(file.Open(dir / "open.caf"), Nuzo::kAudioNoErr) << file.ErrorText();
    EXPECT_EQ(file.PacketCount(), 64);
}

TEST(CafFileTest, ReadingStopsAtTheLastPacket)
{
    CafSpec spec;
    spec.samples = ZrTest::MakeSine(100.0, 44100.0, 10, 1);
    ZrTest::TempDir dir;
    dir.WriteFile("short.caf", ZrTest::MakeCafFile(spec));
    CafFile file;
    ASSERT_EQ(file.Open(dir / "short.caf"), Nuzo::kAudioNoErr);
    // Room for the full request of 32 two-byte packets, even though fewer arrive.
    std::vector<uint8_t> bytes(64);
    uint32_t packets = 32, byteCount = 0;
    // Packets 6 to 9 are left of 10, so a request for 32 is cut to 4 packets of 2 bytes. Coming up
    // short is not an error.
    ASSERT_EQ(file.ReadPackets(6, &packets, bytes.data(), &byteCount), Nuzo::kAudioNoErr);
    EXPECT_EQ(packets, 4u);
    EXPECT_EQ(byteCount, 8u);
    packets = 32;
    // Starting exactly at the end succeeds with zero packets; a negative start is an error
    // instead.
    ASSERT_EQ(file.ReadPackets(10, &packets, bytes.data(), &byteCount), Nuzo::kAudioNoErr);
    EXPECT_EQ(packets, 0u);
    packets = 1;
    EXPECT_NE(file.ReadPackets(-1, &packets, bytes.data(), &byteCount), Nuzo::kAudioNoErr);
}

struct DamageRow {
    const char* name;
    // A `std::string` with its own length, because the contents include zero bytes.
    std::string bytes;
};

std::string ValidCaf()
{
    CafSpec spec;
    spec.samples = ZrTest::MakeSine(100.0, 44100.0, 32, 1);
    return ZrTest::MakeCafFile(spec);
}

// Applies `change` after the samples are made, so a row can clear them, and a sample rate of zero
// or NaN reaches the file without spoiling the sine. The plain function pointer accepts only
// lambdas that capture nothing.
std::string WithSpec(void (*change)(CafSpec&))
{
    CafSpec spec;
    spec.samples = ZrTest::MakeSine(100.0, 44100.0, 32, 1);
    change(spec);
    return ZrTest::MakeCafFile(spec);
}

// Cuts a valid file into its 8-byte file header, the format chunk and the rest, so that rows can
// drop, repeat or reorder the pieces.
std::vector<DamageRow> DamagedFiles()
{
    std::string valid = ValidCaf();
    // A chunk header takes 12 bytes, a four-letter type and an eight-byte size, and the format
    // body 32. The format chunk thus covers bytes 8 to 51, and the data chunk starts at 52.
    std::string desc = valid.substr(8, 12 + 32);
    std::string data = valid.substr(8 + 12 + 32);
    std::string header = valid.substr(0, 8);
    // The valid file has 32 packets of 2 bytes, and the rows contradict that: a packet size of 4,
    // a packet table claiming 99 packets, 40 priming frames. The 7-byte data body leaves 3 bytes
    // after the four-byte edit count, not a whole number of packets. The cookie row announces far
    // more than the 16 bytes that follow. Literals holding zeros are given an explicit length, or
    // they would end at the first zero.
    return {
        {"empty", ""},
        {"headerOnly", header},
        {"wrongFileType", "cafe" + valid.substr(4)},
        {"wrongVersion", valid.substr(0, 4) + std::string("\0\2\0\0", 4) + valid.substr(8)},
        {"truncatedData", valid.substr(0, valid.size() - 3)},
        {"dataBeforeFormat", header + data + desc},
        {"noDataChunk", header + desc},
        {"twoFormatChunks", header + desc + desc + data},
        {"dataEndsInsidePacket", header + desc + ZrTest::MakeCafChunk("data", std::string(7, '\0'))},
        {"truncatedChunkHeader", valid + "pak"},
        {"zeroSampleRate", WithSpec([](CafSpec& s) { s.sampleRate = 0.0; })},
        {"nanSampleRate", WithSpec([](CafSpec& s) { s.sampleRate = std::numeric_limits<double>::quiet_NaN(); })},
        {"zeroChannels", WithSpec([](CafSpec& s) { s.channels = 0; s.samples.clear(); })},
        {"variablePackets", WithSpec([](CafSpec& s) { s.bytesPerPacketOverride = 0xFFFFFFFFu; })},
        {"compressedFormat", WithSpec([](CafSpec& s) { s.formatIdOverride = 0x61616320u; /* aac */ })},
        {"ima4", WithSpec([](CafSpec& s) { s.formatIdOverride = 0x696D6134u; })},
        {"oddSampleSize", WithSpec([](CafSpec& s) { s.bits = 12; })},
        {"packetSizeMismatch", WithSpec([](CafSpec& s) { s.bytesPerPacketOverride = 4; })},
        {"packetTableCountMismatch", WithSpec([](CafSpec& s) { s.withPacketTable = true; s.packetTablePackets = 99; })},
        {"packetTableTrimsTooMuch", WithSpec([](CafSpec& s) { s.withPacketTable = true; s.primingFrames = 40; })},
        {"negativePriming", WithSpec([](CafSpec& s) { s.withPacketTable = true; s.primingFrames = -5; })},
        {"hugeCookie", header + desc + "kuki" + std::string("\0\0\0\0\0\x20\0\0", 8) + std::string(16, 'x')},
    };
}

// Damaged or unsupported files are refused whole, with a reason, and leave
// the reader closed.
TEST(CafFileTest, RefusesDamagedAndUnsupportedFiles)
{
    ZrTest::TempDir dir;
    for (const DamageRow& row : DamagedFiles()) {
        SCOPED_TRACE(row.name);
        dir.WriteFile("bad.caf", row.bytes);
        // A new reader for each row, so no state from an earlier failure can decide the result.
        CafFile file;
        EXPECT_NE(file.Open(dir / "bad.caf"), Nuzo::kAudioNoErr);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.ErrorText().empty());
        uint32_t packets = 1, bytes = 0;
        uint8_t out[16];
        // Reading after a failed `Open` must report an error, not succeed with zero packets as a
        // read at the end of a good file does.
        EXPECT_NE(file.ReadPackets(0, &packets, out, &bytes), Nuzo::kAudioNoErr);
    }
}

TEST(CafFileTest, MissingFileNamesThePath)
{
    ZrTest::TempDir dir;
    CafFile file;
    // A missing file has its own error code, while the damage rows accept any error.
    EXPECT_EQ(file.Open(dir / "absent.caf"), Nuzo::kAudioFileNotFoundErr);
    EXPECT_NE(file.ErrorText().find("absent.caf"), std::string::npos);
}

} // namespace
