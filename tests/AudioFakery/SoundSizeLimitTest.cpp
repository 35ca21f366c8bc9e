// Sounds are read whole into memory, so a sound file past the sounds' byte
// limit is refused from its size alone, by either reader, with the size
// rule's one line, before a byte is read: a 2 GiB file costs no time and
// no memory. One at the limit passes the rule (and fails only as the
// damaged file it is).
#include "AudioFakery/CafFile.h"
#include "AudioFakery/WavFile.h"
#include "Common/RegularFile.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Reader = std::function<std::string(const std::string& path)>; // the error text; empty: opened

class SoundSizeLimitTest : public ::testing::Test {
protected:
    SoundSizeLimitTest() {
        NuzoCommon::SetOversizeLog([this](const std::string& line) { mSaid.push_back(line); });
    }
    ~SoundSizeLimitTest() override { NuzoCommon::SetOversizeLog(nullptr); }

    ZrTest::TempDir mDir;
    std::vector<std::string> mSaid;
};

TEST_F(SoundSizeLimitTest, AFilePastTheSoundsLimitIsRefusedWithTheSizeRulesLine) {
    const Reader caf = [](const std::string& path) {
        Nuzo::CafFile file;
        return file.Open(path) == Nuzo::kAudioNoErr ? std::string() : file.ErrorText();
    };
    const Reader wav = [](const std::string& path) {
        Nuzo::WavFile file;
        return file.Load(path) == Nuzo::kAudioNoErr ? std::string() : file.ErrorText();
    };
    const uint64_t limit = NuzoCommon::kMaxSoundFileBytes;
    struct Case {
        const char* what;
        const char* name;
        Reader read;
        uint64_t size;
        bool tooLarge;
    };
    const Case cases[] = {
        {"CAF of 2 GiB", "scramble.caf", caf, uint64_t{2} << 30, true},
        {"WAV of 2 GiB", "scramble.wav", wav, uint64_t{2} << 30, true},
        {"CAF one byte past", "past.caf", caf, limit + 1, true},
        {"WAV one byte past", "past.wav", wav, limit + 1, true},
        {"CAF at the limit", "at.caf", caf, limit, false},
        {"WAV at the limit", "at.wav", wav, limit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mSaid.clear();
        const std::string path = mDir / c.name;
        ZrTest::MakeSparseFile(path, static_cast<long long>(c.size));
        const std::string error = c.read(path);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        if (c.tooLarge) {
            EXPECT_NE(error.find("too large"), std::string::npos) << error;
            EXPECT_EQ(mSaid, std::vector<std::string>{path + ": too large: " + std::to_string(c.size) +
                                                      " bytes, at most " + std::to_string(limit)});
        } else {
            EXPECT_EQ(error.find("too large"), std::string::npos) << error;
            EXPECT_TRUE(mSaid.empty());
        }
    }
}

} // namespace
