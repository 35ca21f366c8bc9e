/*
 * Checks the wave reader entirely in memory: `MakeWavFile` builds the bytes and `Parse` takes them
 * without a file on disk. Good layouts go on through `PcmFrameReader` and are compared with the
 * original doubles. Damaged ones are made by altering single bytes or cutting the end of a good
 * file, and must yield an error text and no frames.
 */
#include "AudioFakery/PcmFrameReader.h"
#include "AudioFakery/WavFile.h"
#include "tests/AudioFakery/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct WavRow {
    const char* name;
    uint32_t channels;
    uint32_t bits;
    bool isFloat;
};

// Every sample layout reads back, as signed little-endian frames.
TEST(WavFileTest, ReadsEveryLayoutBack)
{
    const WavRow rows[] = {
        {"mono8", 1, 8, false},     {"stereo16", 2, 16, false}, {"mono24", 1, 24, false},
        {"stereo32", 2, 32, false}, {"monoFloat", 1, 32, true},
    };
    for (const WavRow& row : rows) {
        SCOPED_TRACE(row.name);
        // 80 frames at 8000 Hz are exactly one period of 100 Hz, so both signs and the peaks are
        // covered.
        std::vector<double> samples = ZrTest::MakeSine(100.0, 8000.0, 80, row.channels, 0.7);
        std::string bytes = ZrTest::MakeWavFile(samples, row.channels, 8000, row.bits, row.isFloat);
        Nuzo::WavFile wave;
        ASSERT_EQ(wave.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), Nuzo::kAudioNoErr)
            << wave.ErrorText();
        EXPECT_EQ(wave.Format().mSampleRate, 8000.0);
        EXPECT_EQ(wave.Format().mChannelsPerFrame, row.channels);
        EXPECT_EQ(wave.FrameCount(), 80u);

        Nuzo::PcmFrameReader reader;
        ASSERT_TRUE(reader.Configure(wave.Format()));
        Nuzo::AudioBufferList list;
        list.mNumberBuffers = 1;
        // `mData` is not a pointer to const, while `Data()` is read here as const bytes, hence the
        // cast.
        list.mBuffers[0].mData = const_cast<uint8_t*>(wave.Data().data());
        list.mBuffers[0].mDataByteSize = uint32_t(wave.Data().size());
        // One and a half steps of the sample size: 1.5 / 128, about 0.012, for 8 bits. From 24
        // bits on the floor of 1e-6 applies.
        double tolerance = std::max(1e-6, 1.5 / double(int64_t(1) << (row.bits - 1)));
        for (uint32_t i = 0; i < 80; ++i)
            ASSERT_NEAR(reader.Read(list, i).left, samples[i * row.channels], tolerance) << "frame " << i;
    }
}

TEST(WavFileTest, RefusesDamagedAndUnsupportedFiles)
{
    std::string good = ZrTest::MakeWavFile({0.1, 0.2, 0.3}, 1, 8000, 16);
    // Works on a copy, so each row differs from `good` in one byte. The fields hit are
    // little-endian with a zero high byte, so setting the low byte sets the value.
    auto changed = [&](size_t offset, char value) {
        std::string bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    // Offsets follow the plain 44-byte wave header: form type at 8, format tag at 20, channels at
    // 22, bits per sample at 34. The format chunk ends at 36, so cutting there leaves no data
    // chunk. Dropping the last 2 bytes leaves 4 of the 6 that the data chunk announces.
    const std::pair<const char*, std::string> rows[] = {
        {"empty", ""},
        {"notRiff", "RIFX" + good.substr(4)},
        {"notWave", changed(8, 'X')},
        {"compressed", changed(20, 2)},
        {"threeChannels", changed(22, 3)},
        {"oddBits", changed(34, 12)},
        {"chunkPastTheEnd", good.substr(0, good.size() - 2)},
        {"noDataChunk", good.substr(0, 36)},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        Nuzo::WavFile wave;
        EXPECT_NE(wave.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), Nuzo::kAudioNoErr);
        EXPECT_FALSE(wave.ErrorText().empty());
        EXPECT_EQ(wave.FrameCount(), 0u);
    }
}

} // namespace
