#include "NuzoAppFramework/audio/CoreAudioMusicInterface.h"
#include "AudioFakery/ManualAudioOutputDevice.h"
#include "tests/NuzoAppFramework/audio/SoundTestSupport.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Nuzo::CoreAudioMusicInterface;
using namespace std::chrono_literals;

using ZrTest::kRate;
// Mono 16-bit at 44.1 kHz: half a second, 22050 packets, per buffer.
constexpr int kPacketsPerBuffer = 22050;

// Sample k of a song carries its own index (modulo a window), so the output
// shows which frame of the file is playing.
int SampleValue(int k) { return (k % 20000) - 10000; }

class MusicTest : public ::testing::Test {
protected:
    void TearDown() override { music.Enable(false); }

    // A mono 16-bit song of `frames` frames whose samples count up.
    std::string WriteSong(const std::string& name, int frames, int priming = 0, int remainder = 0)
    {
        ZrTest::CafSpec spec;
        spec.sampleRate = kRate;
        for (int k = 0; k < frames; ++k)
            spec.samples.push_back(SampleValue(k) / 32767.0);
        if (priming || remainder) {
            spec.withPacketTable = true;
            spec.primingFrames = priming;
            spec.remainderFrames = remainder;
            spec.magicCookie = {0x01};
        }
        dir.WriteFile(name, ZrTest::MakeCafFile(spec));
        return dir / name;
    }

    // Renders in small cycles, letting the queue thread refill between them,
    // as a real device's pace would. Returns the left side as sample values.
    std::vector<int> RenderValues(int frames)
    {
        std::vector<int> values;
        while (int(values.size()) < frames) {
            int slice = std::min(1024, frames - int(values.size()));
            std::vector<float> out = device.Render(uint32_t(slice));
            for (int i = 0; i < slice; ++i)
                values.push_back(int(std::lround(out[2 * i] * 32768.0f)));
            WaitForQueue();
        }
        return values;
    }

    void WaitForQueue()
    {
        if (music.Queue()) {
            ASSERT_TRUE(music.Queue()->WaitUntilIdle(ZrTest::kHangLimit));
        }
    }

    // Update steps until the condition holds; -1 after `limit` steps.
    template <typename Condition>
    int UpdatesUntil(Condition condition, int limit = 1000)
    {
        for (int step = 1; step <= limit; ++step) {
            music.Update();
            if (condition())
                return step;
        }
        return -1;
    }

    Nuzo::ManualAudioOutputDevice device{kRate, 8192};
    CoreAudioMusicInterface music{device};
    ZrTest::TempDir dir;
};

TEST_F(MusicTest, FadesTakeTheirNumberOfUpdateSteps)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 30000)));
    ASSERT_TRUE(music.LoadMusic(1, WriteSong("b.caf", 30000)));
    music.SetVolume(0.8f);
    music.Enable(true);
    music.PlayMusic(0);
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_EQ(music.CurrentVolume(), 0.0);
    // Default fade-in 0.1 s: 10 steps, one more when rounding leaves it short.
    int fadeIn = UpdatesUntil([&] { return music.CurrentVolume() == 0.8f; });
    EXPECT_GE(fadeIn, 10);
    EXPECT_LE(fadeIn, 11);

    music.PlayMusic(0); // the song already playing: nothing happens
    EXPECT_FLOAT_EQ(float(music.CurrentVolume()), 0.8f);

    music.PlayMusic(1);
    // Default fade-out 0.5 s: 50 steps.
    int fadeOut = UpdatesUntil([&] { return !music.IsPlaying(0); });
    EXPECT_GE(fadeOut, 50);
    EXPECT_LE(fadeOut, 51);
    // The step that ended the fade could not start the next song: the queue
    // had not yet reported that it stopped.
    EXPECT_FALSE(music.IsPlaying(1));
    WaitForQueue();
    music.Update();
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_EQ(UpdatesUntil([&] { return music.CurrentVolume() == 0.8f; }, 20) <= 11, true);
}

TEST_F(MusicTest, LoopStartsOverWithThePrimingFramesTrimmed)
{
    const int frames = 4 * kPacketsPerBuffer + 1000;
    const int priming = 100, remainder = 50;
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("loop.caf", frames, priming, remainder)));
    music.SetVolume(1.0f);
    music.Enable(true);
    music.PlayMusic(0, 0.0f, true);
    music.Update(); // a fade-in of 0 reaches full volume at once

    std::vector<int> out = RenderValues(frames - remainder + 500);
    // The first pass plays from frame 0 (the primed buffers are not trimmed)
    // and stops short of the remainder frames.
    for (int k : {0, 1, 99, 100, kPacketsPerBuffer * 3, frames - remainder - 1})
        EXPECT_EQ(out[size_t(k)], SampleValue(k)) << "frame " << k;
    // The second pass starts after the priming frames.
    for (int j = 0; j < 500; ++j)
        ASSERT_EQ(out[size_t(frames - remainder + j)], SampleValue(priming + j)) << "loop frame " << j;
    EXPECT_TRUE(music.IsPlaying(0));
}

struct EndRow {
    const char* name;
    int frames;
};

class MusicEndTest : public MusicTest, public ::testing::WithParamInterface<EndRow> {};

// A song played once ends by itself; IsPlaying turns false when the queue
// reports that it stopped. Short songs fit in the primed buffers.
TEST_P(MusicEndTest, SongPlayedOnceEnds)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("once.caf", GetParam().frames)));
    music.SetVolume(1.0f);
    music.Enable(true);
    music.PlayMusic(0, false);
    RenderValues(GetParam().frames + 4096);
    WaitForQueue();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(music.Queue()->IsRunning(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MusicEndTest,
                         ::testing::Values(EndRow{"withinPrimedBuffers", 30000}, EndRow{"longerThanPrimed", 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, ShortLoopingSongKeepsLooping)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("short.caf", 5000)));
    music.SetVolume(1.0f);
    music.Enable(true);
    music.PlayMusic(0, 0.0f, true);
    music.Update();
    std::vector<int> out = RenderValues(12000);
    EXPECT_EQ(out[5000], SampleValue(0));
    EXPECT_EQ(out[11000], SampleValue(1000));
    EXPECT_TRUE(music.IsPlaying(0));
}

TEST_F(MusicTest, DisablingAndEnablingRestartsTheRequestedSong)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 60000)));
    music.SetVolume(1.0f);
    music.Enable(true);
    music.PlayMusic(0, 0.0f, true);
    music.Update();
    RenderValues(3000);

    music.Enable(false);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(music.Queue(), nullptr);
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(256)));

    music.Enable(true);
    EXPECT_TRUE(music.IsPlaying(0));
    music.Update();
    std::vector<int> out = RenderValues(100);
    EXPECT_EQ(out[0], SampleValue(0)); // from the beginning
    EXPECT_EQ(out[99], SampleValue(99));

    music.StopMusic(0.0f);
    EXPECT_FALSE(music.IsPlaying(0));
    music.Enable(false);
    music.Enable(true);
    EXPECT_FALSE(music.IsPlaying(0)); // nothing was requested any more
}

TEST_F(MusicTest, QueueExistsOnceEnabledWithASong)
{
    music.Enable(true);
    EXPECT_EQ(music.Queue(), nullptr);
    music.Enable(false);
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 1000)));
    EXPECT_EQ(music.Queue(), nullptr);
    music.Enable(true);
    EXPECT_NE(music.Queue(), nullptr);
}

TEST_F(MusicTest, SongOfAnotherFormatIsRefused)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 1000)));
    ZrTest::CafSpec stereo;
    stereo.channels = 2;
    stereo.isFloat = true;
    stereo.bits = 32;
    stereo.samples = ZrTest::MakeSine(441.0, kRate, 1000, 2);
    dir.WriteFile("b.caf", ZrTest::MakeCafFile(stereo));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(music.LoadMusic(1, dir / "b.caf"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("format"), std::string::npos);
    music.Enable(true);
    music.PlayMusic(1);
    EXPECT_FALSE(music.IsPlaying(1));
}

TEST_F(MusicTest, UnreadableFilesAreRefused)
{
    dir.WriteFile("bad.caf", "caff but not really");
    ZrTest::CafSpec noPackets; // no channels: packets of no size
    noPackets.channels = 0;
    dir.WriteFile("empty.caf", ZrTest::MakeCafFile(noPackets));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(music.LoadMusic(0, dir / "bad.caf"));
    EXPECT_FALSE(music.LoadMusic(0, dir / "empty.caf"));
    EXPECT_FALSE(music.LoadMusic(0, dir / "absent.caf"));
    testing::internal::GetCapturedStdout();
    music.Enable(true);
    music.PlayMusic(0);
    EXPECT_FALSE(music.IsPlaying(0));
}

// The file shrinks under a playing song: the failed reads are reported and
// the song plays out what was queued, then silence.
TEST_F(MusicTest, ReadFailureWhileStreamingEndsInSilence)
{
    std::string path = WriteSong("shrinking.caf", 4 * kPacketsPerBuffer);
    music.SetVolume(1.0f);
    music.Enable(true);
    ASSERT_TRUE(music.LoadMusic(0, path));
    dir.WriteFile("shrinking.caf", "");
    music.PlayMusic(0, 0.0f, true);
    music.Update();
    testing::internal::CaptureStdout();
    std::vector<int> out = RenderValues(3 * kPacketsPerBuffer + 2048);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("AudioFileReadPackets"), std::string::npos);
    EXPECT_EQ(out[size_t(3 * kPacketsPerBuffer - 1)], SampleValue(3 * kPacketsPerBuffer - 1));
    EXPECT_EQ(out[size_t(3 * kPacketsPerBuffer + 1000)], 0);
}

TEST_F(MusicTest, StopsWithoutAFadeAreImmediate)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 60000)));
    music.Enable(true);
    music.SetVolume(1.0f);
    music.PlayMusic(0);
    music.StopMusic(0.0f);
    EXPECT_FALSE(music.IsPlaying(0));

    music.SetVolume(0.0f);
    WaitForQueue();
    music.PlayMusic(0);
    music.StopMusic(); // the default fade, but nothing to fade from
    EXPECT_FALSE(music.IsPlaying(0));
}

TEST_F(MusicTest, UnloadingThePlayingSongStopsIt)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 60000)));
    music.Enable(true);
    music.SetVolume(1.0f);
    music.PlayMusic(0, 0.0f, true);
    RenderValues(2048);
    music.UnloadMusic(0);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(512)));
    // A song loaded again under the same id plays.
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 60000)));
    music.PlayMusic(0);
    EXPECT_TRUE(music.IsPlaying(0));
}

TEST_F(MusicTest, PauseHoldsThePlacePlaying)
{
    ASSERT_TRUE(music.LoadMusic(0, WriteSong("a.caf", 60000)));
    music.Enable(true);
    music.SetVolume(1.0f);
    music.PlayMusic(0, 0.0f, true);
    music.Update();
    RenderValues(1000);
    music.PauseMusic();
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(512)));
    music.ResumeMusic();
    std::vector<int> out = RenderValues(10);
    EXPECT_EQ(out[0], SampleValue(1000));
}

} // namespace
