#include "NuzoAppFramework/audio/FMODMusicInterface.h"
#include "NuzoAppFramework/audio/FMODSoundManager.h"
#include "AudioFakery/ManualAudioOutputDevice.h"
#include "tests/NuzoAppFramework/audio/SoundTestSupport.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using ZrTest::kRate;

// The alternative backend on its own kit system, rendering into an output
// the test drives.
class FmodBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FMOD::FMOD_System_Create(&system, device), FMOD::FMOD_OK); }
    void TearDown() override { system->release(); }

    Nuzo::ManualAudioOutputDevice device{kRate, 8192};
    FMOD::System* system = nullptr;
    ZrTest::TempDir dir;
};

TEST_F(FmodBackendTest, WaveEffectPlaysOnceAtItsOwnRate)
{
    // 0.1 s at 22.05 kHz: 0.1 s, 4410 frames, at the output's 44.1 kHz.
    dir.WriteFile("beep.wav", ZrTest::MakeWavFile(ZrTest::MakeSine(441.0, 22050.0, 2205, 1, 0.5), 1, 22050, 16));
    Nuzo::FMODSoundManager manager(system);
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    manager.Enable(true);
    ASSERT_TRUE(manager.LoadSound(0, dir / "beep"));
    EXPECT_EQ(manager.GetNumSounds(), 1);
    EXPECT_EQ(manager.GetFreeSoundId(), 1);

    Nuzo::SoundInstance* instance = manager.GetSoundInstance(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(256))); // created paused
    instance->Play(false);
    EXPECT_TRUE(instance->IsPlaying());
    std::vector<float> out = device.Render(6000);
    EXPECT_NEAR(ZrTest::SideRms(out, 0, 0, 4400), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(ZrTest::SideRms(out, 0, 4420, 6000), 0.0);
    EXPECT_FALSE(instance->IsPlaying());
}

TEST_F(FmodBackendTest, EffectPanAndBaseVolume)
{
    dir.WriteFile("tone.wav", ZrTest::MakeWavFile(ZrTest::MakeSine(441.0, kRate, 4410, 2, 0.5), 2, 44100, 16));
    Nuzo::FMODSoundManager manager(system);
    manager.Enable(true);
    ASSERT_TRUE(manager.LoadSound(2, dir / "tone"));
    Nuzo::SoundInstance* instance = manager.GetSoundInstance(2);
    ASSERT_NE(instance, nullptr);
    instance->SetBaseVolume(0.5);
    instance->SetVolume(1.0);
    instance->SetPan(10000);
    instance->Play(true);
    std::vector<float> out = device.Render(4000);
    EXPECT_EQ(ZrTest::SideRms(out, 0, 0, 4000), 0.0);
    EXPECT_NEAR(ZrTest::SideRms(out, 1, 0, 4000), 0.5 * 0.5 / std::sqrt(2.0), 0.005);
    manager.StopAllSounds();
    EXPECT_FALSE(instance->IsPlaying());
}

TEST_F(FmodBackendTest, BadWaveFilesAreRefused)
{
    Nuzo::FMODSoundManager manager(system);
    manager.Enable(true);
    dir.WriteFile("text.wav", "RIFF....WAVEnot really");
    dir.WriteFile("adpcm.wav", [] {
        std::string wav = ZrTest::MakeWavFile({0.0, 0.1}, 1, 8000, 16);
        wav[20] = 2; // an encoding other than PCM or float
        return wav;
    }());
    testing::internal::CaptureStdout();
    for (const char* name : {"text", "adpcm", "absent"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager.LoadSound(4, dir / name));
        EXPECT_EQ(manager.GetNumSounds(), 0);
        EXPECT_EQ(manager.GetFreeSoundId(), 0);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.GetSoundInstance(4), nullptr);
    EXPECT_FALSE(manager.LoadSound(256, dir / "text"));
}

// Order 0 of the module is silent and order 1 plays a note, so the output
// tells which order position plays.
TEST_F(FmodBackendTest, TrackerModuleStreamsFromAnOrderPosition)
{
    dir.WriteFile("song.mod", ZrTest::MakeTrackerModule({false, true}));
    ASSERT_EQ(system->init(32, 0, nullptr), FMOD::FMOD_OK);
    Nuzo::FMODMusicInterface music(system);
    ASSERT_TRUE(music.LoadMusic(0, dir / "song.mod"));
    music.SetVolume(1.0f);
    music.Enable(true);

    music.PlayMusic(0, 0, 0.0f, 0.0f, true);
    EXPECT_TRUE(music.IsPlaying(0));
    music.Update();
    EXPECT_EQ(music.CurrentVolume(), 1.0);
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(8192)));

    // The same song at another position counts as a new song.
    music.PlayMusic(0, 1, 0.0f, 0.0f, true);
    music.Update(); // the old position stops and the new one starts
    music.Update(); // its fade-in of 0 reaches full volume
    std::vector<float> out = device.Render(8192);
    EXPECT_GT(ZrTest::SideRms(out, 0, 0, 8192) + ZrTest::SideRms(out, 1, 0, 8192), 0.01);

    // This player fades even a stop of no time: it ends at the next step.
    music.StopMusic(0.0f);
    music.Update();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(1024)));
}

TEST_F(FmodBackendTest, MusicDisabledRecordsSongsAndRestartsOnEnable)
{
    dir.WriteFile("song.mod", ZrTest::MakeTrackerModule({true}));
    ASSERT_EQ(system->init(32, 0, nullptr), FMOD::FMOD_OK);
    Nuzo::FMODMusicInterface music(system);
    ASSERT_TRUE(music.LoadMusic(0, dir / "song.mod"));
    music.SetVolume(1.0f);
    music.PlayMusic(0, 0.0f, true);
    EXPECT_FALSE(music.IsPlaying(0)); // disabled: only the request is kept
    music.Enable(true);
    EXPECT_TRUE(music.IsPlaying(0));
    music.Enable(false);
    EXPECT_FALSE(music.IsPlaying(0));
    // While enabled, a file that is no module is refused at once.
    music.Enable(true);
    dir.WriteFile("noise.mod", "not a module at all");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(music.LoadMusic(1, dir / "noise.mod"));
    testing::internal::GetCapturedStdout();
}

} // namespace
