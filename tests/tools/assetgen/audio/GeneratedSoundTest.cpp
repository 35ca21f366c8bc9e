// The sound step's output, written into a temporary folder and read back
// with the CAF reader the game's sound manager and music stream use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "AudioFakery/CafFile.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/audio/CafEncode.h"
#include "tools/assetgen/audio/MusicLoop.h"
#include "tools/assetgen/audio/SoundCatalogue.h"

namespace AssetGen {
namespace {

// Opens a file as the game does and reads every sample.
std::vector<std::int16_t> ReadCaf(const std::string& path, Nuzo::AudioStreamBasicDescription& format) {
    Nuzo::CafFile file;
    EXPECT_EQ(file.Open(path), Nuzo::kAudioNoErr) << file.ErrorText();
    // A function that returns a value cannot use the fatal ASSERT macros, so a failed open is
    // recorded above and an empty vector goes back, with format left as the caller passed it.
    if (!file.IsOpen())
        return {};
    format = file.Format();
    // One 16-bit value per packet is the right size only for mono 16-bit PCM, the layout that
    // ExpectMono16 checks.
    std::vector<std::int16_t> samples(static_cast<size_t>(file.PacketCount()));
    // The count goes in as the number wanted and is compared afterwards with the buffer size, to
    // catch a short read.
    std::uint32_t packets = static_cast<std::uint32_t>(samples.size());
    std::uint32_t bytes = 0;
    EXPECT_EQ(file.ReadPackets(0, &packets, samples.data(), &bytes), Nuzo::kAudioNoErr);
    EXPECT_EQ(packets, samples.size());
    return samples;
}

// A clear big-endian flag means the samples are stored little-endian.
void ExpectMono16(const Nuzo::AudioStreamBasicDescription& format, int rate) {
    EXPECT_EQ(format.mFormatID, Nuzo::kAudioFormatLinearPCM);
    EXPECT_EQ(format.mSampleRate, rate);
    EXPECT_EQ(format.mChannelsPerFrame, 1u);
    EXPECT_EQ(format.mBitsPerChannel, 16u);
    EXPECT_EQ(format.mFormatFlags & Nuzo::kAudioFormatFlagIsBigEndian, 0u);
}

// Works in int, so -32768 counts as 32768, which 16 bits could not hold. An empty clip gives 0.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Covers the samples from "from" up to but not including "to"; the range must not be empty, or the
// division is 0 by 0. The sum is a double because two full-scale squares already exceed a 32-bit
// int.
double Rms(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// WriteSounds fills one folder for the whole suite, with effects under sounds and the loop under
// music, and the tests only read from it.
class GeneratedSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sBundle = new ZrTest::TempDir();
        std::string error;
        ASSERT_TRUE(WriteSounds(sBundle->Path(), error)) << error;
    }
    static void TearDownTestSuite() {
        delete sBundle;
        sBundle = nullptr;
    }
    // Files are named after the stem, not the id, which serves only in messages and lookups here.
    static std::string EffectPath(const SoundSpec& sound) { return *sBundle / ("sounds/" + sound.stem + ".caf"); }

    static ZrTest::TempDir* sBundle;
};

ZrTest::TempDir* GeneratedSoundTest::sBundle = nullptr;

// Short, audible, never clipped, and silent at both ends so that starting
// and stopping never clicks.
TEST_F(GeneratedSoundTest, EveryEffectIsAShortCleanMonoClip) {
    for (const SoundSpec& sound : SoundCatalogue()) {
        SCOPED_TRACE(sound.id);
        Nuzo::AudioStreamBasicDescription format;
        const std::vector<std::int16_t> samples = ReadCaf(EffectPath(sound), format);
        // Has to be fatal: front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(samples.empty());
        ExpectMono16(format, kEffectRate);
        EXPECT_LE(samples.size(), static_cast<size_t>(kEffectRate * 2));
        // In sample values: the peak must exceed 1638, a twentieth of full scale, and stay within
        // 29491, nine tenths plus one for rounding. The first and last samples must be below 655,
        // a fiftieth.
        EXPECT_GT(Peak(samples), 32767 / 20);
        EXPECT_LE(Peak(samples), 32767 * 9 / 10 + 1);
        EXPECT_LT(std::abs(samples.front()), 32767 / 50);
        EXPECT_LT(std::abs(samples.back()), 32767 / 50);
    }
}

TEST_F(GeneratedSoundTest, EffectsHaveDistinctFilesAndSounds) {
    const auto& sounds = SoundCatalogue();
    EXPECT_EQ(sounds.size(), 82u);
    // Compares each pair once, 82 * 81 / 2 = 3321 pairs, by stem and by the bytes of the whole
    // file.
    for (size_t i = 0; i < sounds.size(); ++i)
        for (size_t j = i + 1; j < sounds.size(); ++j) {
            EXPECT_NE(sounds[i].stem, sounds[j].stem);
            EXPECT_NE(sBundle->ReadFile("sounds/" + sounds[i].stem + ".caf"),
                      sBundle->ReadFile("sounds/" + sounds[j].stem + ".caf"))
                << sounds[i].id << " sounds like " << sounds[j].id;
        }
}

// The flame loop repeats while a rare gem burns: it must not fade out.
TEST_F(GeneratedSoundTest, TheFlameLoopHoldsItsLevel) {
    const auto found = std::find_if(SoundCatalogue().begin(), SoundCatalogue().end(),
                                    [](const SoundSpec& s) { return s.id == "SOUND_FLAMELOOP"; });
    ASSERT_NE(found, SoundCatalogue().end());
    Nuzo::AudioStreamBasicDescription format;
    const std::vector<std::int16_t> samples = ReadCaf(EffectPath(*found), format);
    // Also guarantees that the quarters below are not empty, so Rms has something to divide by.
    ASSERT_GT(samples.size(), 1000u);
    const size_t quarter = samples.size() / 4;
    const double early = Rms(samples, 0, quarter);
    const double late = Rms(samples, 3 * quarter, samples.size());
    // The last quarter may differ from the first by about 3 dB either way, since 0.7 and 1.4 are
    // roughly each other's inverse.
    EXPECT_GT(late, early * 0.7);
    EXPECT_LT(late, early * 1.4);
}

TEST_F(GeneratedSoundTest, TheMusicIsASixteenSecondSeamlessLoop) {
    Nuzo::AudioStreamBasicDescription format;
    const std::vector<std::int16_t> samples = ReadCaf(*sBundle / "music/RidiveDididor.caf", format);
    ExpectMono16(format, kMusicRate);
    // Fatal because the per-second check at the end indexes right up to this length.
    ASSERT_EQ(samples.size(), static_cast<size_t>(kMusicLoopSeconds * kMusicRate));
    EXPECT_GT(Peak(samples), 32767 / 4);
    // Across the loop point the wave jumps no more than it does inside.
    int largestStep = 0;
    // The largest step between neighbours sets the limit for the step from the last sample back to
    // the first, which is what a listener hears when the loop repeats.
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // It keeps playing: no second of the loop is silent.
    for (size_t second = 0; second < static_cast<size_t>(kMusicLoopSeconds); ++second)
        EXPECT_GT(Rms(samples, second * kMusicRate, (second + 1) * kMusicRate), 300.0) << "second " << second;
}

// The values include both extremes and both signs. Swapped bytes would show: 1234 is 0x04D2 and
// would come back as 0xD204, or -11772.
TEST(CafEncodeTest, SamplesReadBackExactlyAtTheirRate) {
    const std::vector<std::int16_t> written = {0, 1, -1, 32767, -32768, 1234, -4321};
    ZrTest::TempDir dir;
    dir.WriteFile("clip.caf", EncodeCaf(written, 44100));
    Nuzo::AudioStreamBasicDescription format;
    EXPECT_EQ(ReadCaf(dir / "clip.caf", format), written);
    ExpectMono16(format, 44100);
}

// A clip with no samples must still open without error, and report zero packets.
TEST(CafEncodeTest, AnEmptyClipIsAValidFileWithoutPackets) {
    ZrTest::TempDir dir;
    dir.WriteFile("empty.caf", EncodeCaf({}, 22050));
    Nuzo::CafFile file;
    ASSERT_EQ(file.Open(dir / "empty.caf"), Nuzo::kAudioNoErr) << file.ErrorText();
    EXPECT_EQ(file.PacketCount(), 0);
}

} // namespace
} // namespace AssetGen
