#include "NuzoAppFramework/audio/CoreAudioSoundInstance.h"
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"
#include "AudioFakery/ManualAudioOutputDevice.h"
#include "AudioFakery/MixerUnit.h"
#include "tests/NuzoAppFramework/audio/SoundTestSupport.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Nuzo::CoreAudioSoundInstance;
using Nuzo::CoreAudioSoundManager;

using ZrTest::kRate;
// 441 Hz at 44.1 kHz: exactly 100 frames a period.
constexpr double kToneHz = 441.0;

// A manager on an output that renders only when the test asks, with
// sounds written as real files.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.Enable(true);
        manager.SetVolume(1.0);
    }

    // Loads a mono sine of `frames` frames into `id`.
    void LoadTone(uint32_t id, uint32_t frames, double amplitude = 0.8)
    {
        ZrTest::CafSpec spec;
        spec.sampleRate = kRate;
        spec.samples = ZrTest::MakeSine(kToneHz, kRate, frames, 1, amplitude);
        std::string name = "tone" + std::to_string(id);
        dir.WriteFile(name + ".caf", ZrTest::MakeCafFile(spec));
        ASSERT_TRUE(manager.LoadSound(id, dir / name));
    }

    CoreAudioSoundInstance* Instance(uint32_t id)
    {
        return static_cast<CoreAudioSoundInstance*>(manager.GetSoundInstance(id));
    }

    // Plays a looping instance with the given setup, lets it start, and
    // returns the next `frames` frames of output.
    template <typename Setup>
    std::vector<float> RenderLooping(uint32_t frames, Setup setup)
    {
        CoreAudioSoundInstance* instance = Instance(0);
        EXPECT_NE(instance, nullptr);
        if (!instance)
            return {};
        setup(*instance);
        instance->Play(true, true);
        device.Render(64); // the cycle after which the play command is taken
        return device.Render(frames);
    }

    Nuzo::ManualAudioOutputDevice device{kRate, 8192};
    CoreAudioSoundManager manager{device};
    ZrTest::TempDir dir;
};

TEST_F(SoundManagerTest, InstanceGoesFromPendingThroughPlayingToDormantWhenFinished)
{
    LoadTone(0, 1000);
    CoreAudioSoundInstance* instance = Instance(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetState(), CoreAudioSoundInstance::DORMANT);
    EXPECT_FALSE(instance->IsPlaying());

    instance->Play(false, false);
    EXPECT_EQ(instance->GetState(), CoreAudioSoundInstance::PENDING);
    EXPECT_TRUE(instance->IsPlaying()); // the play command is posted

    EXPECT_TRUE(ZrTest::IsSilent(device.Render(128))); // taken after this cycle
    EXPECT_EQ(instance->GetState(), CoreAudioSoundInstance::PLAYING);

    std::vector<float> out = device.Render(2048);
    EXPECT_GT(ZrTest::SideRms(out, 0, 0, 1000), 0.5);
    EXPECT_EQ(ZrTest::SideRms(out, 0, 1000, 2048), 0.0);
    // The data ran out during the cycle and the maintenance after it detached the bus.
    EXPECT_EQ(instance->GetState(), CoreAudioSoundInstance::DORMANT);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_FALSE(manager.Mixer()->IsConnected(0));

    // A dormant instance plays again from the start.
    instance->Play(false, false);
    device.Render(16);
    std::vector<float> again = device.Render(100);
    EXPECT_NEAR(again[2 * 25], 0.8, 1e-3); // a quarter period in: the crest
    instance->Release();
}

// A sound at another sample rate is converted: it keeps its duration and pitch.
TEST_F(SoundManagerTest, SoundAtAnotherRateKeepsDurationAndPitch)
{
    ZrTest::CafSpec spec;
    spec.sampleRate = 22050.0;
    spec.channels = 2;
    spec.samples = ZrTest::MakeSine(441.0, 22050.0, 2205, 2, 0.8); // 0.1 s, 44 periods
    dir.WriteFile("low.caf", ZrTest::MakeCafFile(spec));
    ASSERT_TRUE(manager.LoadSound(1, dir / "low"));
    CoreAudioSoundInstance* instance = Instance(1);
    ASSERT_NE(instance, nullptr);
    instance->Play(false, true);
    device.Render(32);
    std::vector<float> out = device.Render(6000);
    EXPECT_GT(ZrTest::SideRms(out, 0, 4300, 4400), 0.3);
    EXPECT_EQ(ZrTest::SideRms(out, 0, 4420, 6000), 0.0);
    EXPECT_NEAR(ZrTest::RisingZeroCrossings(out, 1), 44, 1);
}

TEST_F(SoundManagerTest, StopTakesEffectAfterTheNextCycle)
{
    LoadTone(0, 44100);
    CoreAudioSoundInstance* instance = Instance(0);
    instance->Stop(); // dormant: nothing to stop
    EXPECT_EQ(instance->GetState(), CoreAudioSoundInstance::DORMANT);
    instance->Play(true, false);
    device.Render(64);
    instance->Stop();
    EXPECT_TRUE(instance->IsPlaying());
    device.Render(64);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(512)));
    EXPECT_FALSE(instance->IsFree()); // its holder still has it
    instance->Release();
    EXPECT_TRUE(instance->IsFree());
}

TEST_F(SoundManagerTest, ThirtyThirdInstanceIsRefusedUntilAChannelIsFree)
{
    LoadTone(3, 500);
    std::vector<CoreAudioSoundInstance*> instances;
    for (uint32_t i = 0; i < CoreAudioSoundManager::kNumChannels; ++i) {
        instances.push_back(Instance(3));
        ASSERT_NE(instances.back(), nullptr) << i;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Instance(3), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to find free channel for sfx 3\n");

    instances[7]->Play(false, true); // lets go of it: freed once finished
    device.Render(64);
    device.Render(1024);
    CoreAudioSoundInstance* reused = Instance(3);
    ASSERT_NE(reused, nullptr);
    for (size_t i = 0; i < instances.size(); ++i) {
        if (i != 7)
            instances[i]->Release();
    }
    reused->Release();
}

TEST_F(SoundManagerTest, RequestsThatGetNoInstance)
{
    LoadTone(0, 100);
    EXPECT_EQ(manager.GetSoundInstance(256), nullptr);
    EXPECT_EQ(manager.GetSoundInstance(9), nullptr); // nothing loaded
    manager.Enable(false);
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
    manager.Enable(true);
    CoreAudioSoundInstance* instance = Instance(0);
    ASSERT_NE(instance, nullptr);
    instance->Release();
}

TEST_F(SoundManagerTest, VolumeZeroIsSilence)
{
    LoadTone(0, 4410);
    std::vector<float> out = RenderLooping(4096, [](CoreAudioSoundInstance& i) { i.SetVolume(0.0); });
    EXPECT_TRUE(ZrTest::IsSilent(out));
}

TEST_F(SoundManagerTest, EffectsVolumeZeroIsSilence)
{
    LoadTone(0, 4410);
    manager.SetVolume(0.0);
    EXPECT_TRUE(ZrTest::IsSilent(RenderLooping(4096, [](CoreAudioSoundInstance&) {})));
}

TEST_F(SoundManagerTest, HalfVolumeHalvesTheRms)
{
    LoadTone(0, 4410, 0.8);
    std::vector<float> out = RenderLooping(4000, [](CoreAudioSoundInstance& i) { i.SetVolume(0.5); });
    double expected = 0.5 * 0.8 / std::sqrt(2.0);
    // Whole periods only: frames 0 to 4000 hold 40 of them.
    EXPECT_NEAR(ZrTest::SideRms(out, 0, 0, 4000), expected, expected * 0.01);
    EXPECT_NEAR(ZrTest::SideRms(out, 1, 0, 4000), expected, expected * 0.01);
}

TEST_F(SoundManagerTest, ManagerVolumeChangeReachesPlayingInstances)
{
    LoadTone(0, 4410, 0.8);
    std::vector<float> full = RenderLooping(4000, [](CoreAudioSoundInstance&) {});
    manager.SetVolume(0.25);
    device.Render(100);
    std::vector<float> quarter = device.Render(4000);
    EXPECT_NEAR(ZrTest::SideRms(quarter, 0, 0, 4000) / ZrTest::SideRms(full, 0, 0, 4000), 0.25, 0.0025);
}

struct PitchRow {
    const char* name;
    double semitones;
    double ratio;
};

class SoundPitchTest : public SoundManagerTest, public ::testing::WithParamInterface<PitchRow> {};

// The playback rate is 2^(s/12), held between 0.5 and 1.1.
TEST_P(SoundPitchTest, PlaybackRateShowsInZeroCrossings)
{
    LoadTone(0, 4410);
    const PitchRow& row = GetParam();
    std::vector<float> out = RenderLooping(8000, [&](CoreAudioSoundInstance& i) { i.AdjustPitch(row.semitones); });
    double crossings = ZrTest::RisingZeroCrossings(out, 0);
    // 80 periods at the original rate.
    EXPECT_NEAR(crossings / 80.0, row.ratio, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Semitones, SoundPitchTest,
                         ::testing::Values(PitchRow{"unchanged", 0.0, 1.0}, PitchRow{"octaveDown", -12.0, 0.5},
                                           PitchRow{"twoOctavesDownHeld", -24.0, 0.5},
                                           PitchRow{"octaveUpHeld", 12.0, 1.1},
                                           PitchRow{"wholeToneUp", 1.5, 1.0905}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanRow {
    const char* name;
    int basePan;
    int pan;
    double left;
    double right;
};

class SoundPanTest : public SoundManagerTest, public ::testing::WithParamInterface<PanRow> {};

// Full pan reaches one side alone; the centre keeps both at full level.
TEST_P(SoundPanTest, PanSetsTheSideLevels)
{
    const PanRow& row = GetParam();
    LoadTone(0, 4410, 0.8);
    manager.SetBasePan(0, row.basePan);
    std::vector<float> out = RenderLooping(4000, [&](CoreAudioSoundInstance& i) { i.SetPan(row.pan); });
    double full = 0.8 / std::sqrt(2.0);
    EXPECT_NEAR(ZrTest::SideRms(out, 0, 0, 4000) / full, row.left, 0.01);
    EXPECT_NEAR(ZrTest::SideRms(out, 1, 0, 4000) / full, row.right, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sides, SoundPanTest,
                         ::testing::Values(PanRow{"centre", 0, 0, 1.0, 1.0}, PanRow{"fullLeft", 0, -10000, 1.0, 0.0},
                                           PanRow{"fullRight", 0, 10000, 0.0, 1.0},
                                           PanRow{"halfRight", 0, 5000, 0.5, 1.0},
                                           PanRow{"basePanAdds", 5000, 5000, 0.0, 1.0},
                                           PanRow{"beyondTheSideStaysThere", 10000, 10000, 0.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, PanMapsToAzimuthAndVolumeToGain)
{
    LoadTone(0, 4410);
    RenderLooping(64, [](CoreAudioSoundInstance& i) {
        i.SetPan(10000);
        i.SetVolume(0.0);
    });
    float azimuth = 0.0f, gain = 0.0f;
    manager.Mixer()->GetParameter(Nuzo::k3DMixerParam_Azimuth, 0, &azimuth);
    manager.Mixer()->GetParameter(Nuzo::k3DMixerParam_Gain, 0, &gain);
    EXPECT_FLOAT_EQ(azimuth, 180.0f);
    EXPECT_FLOAT_EQ(gain, -120.0f);
}

TEST_F(SoundManagerTest, SlotsByIdAndByPath)
{
    LoadTone(5, 100);
    EXPECT_EQ(manager.LoadSound(dir / "tone5"), 5);
    EXPECT_EQ(manager.GetNumSounds(), 1);
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    EXPECT_FALSE(manager.LoadSound(256, dir / "tone5"));
    EXPECT_FALSE(manager.SetBaseVolume(256, 0.5));
    EXPECT_FALSE(manager.SetBasePan(256, 10));
    // A new path goes to the highest free id.
    LoadTone(0, 100);
    manager.ReleaseSound(0);
    EXPECT_EQ(manager.LoadSound(dir / "tone0"), 255);
    manager.ReleaseSounds();
    EXPECT_EQ(manager.GetNumSounds(), 0);
}

// A load that fails leaves the slot as if never loaded: no name, no data,
// and a later load of the same path really loads it.
TEST_F(SoundManagerTest, FailedLoadLeavesTheSlotFree)
{
    ZrTest::CafSpec spec;
    spec.samples = ZrTest::MakeSine(kToneHz, kRate, 500, 1);
    std::string good = ZrTest::MakeCafFile(spec);
    dir.WriteFile("cut.caf", good.substr(0, good.size() - 100));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(manager.LoadSound(5, dir / "cut"));
    EXPECT_EQ(manager.LoadSound(dir / "cut"), -1);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("cut.caf"), std::string::npos);
    EXPECT_EQ(manager.GetNumSounds(), 0);
    EXPECT_EQ(manager.GetSoundInstance(5), nullptr);

    dir.WriteFile("cut.caf", good);
    EXPECT_EQ(manager.LoadSound(dir / "cut"), 255);
    EXPECT_EQ(manager.GetNumSounds(), 1);
}

// Releasing a sound that plays returns at once even when no render cycle
// comes; the holder's instance survives as a zombie until it lets go.
TEST_F(SoundManagerTest, ReleaseSoundReturnsWithoutARenderCycle)
{
    LoadTone(0, 44100);
    CoreAudioSoundInstance* held = Instance(0);
    CoreAudioSoundInstance* fired = Instance(0);
    held->Play(true, false);
    fired->Play(true, true);
    device.Render(64);
    EXPECT_TRUE(manager.Mixer()->IsConnected(0));

    manager.ReleaseSound(0);
    EXPECT_FALSE(manager.Mixer()->IsConnected(0));
    EXPECT_FALSE(manager.Mixer()->IsConnected(1));
    EXPECT_TRUE(held->IsZombie());
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_FALSE(held->Play(false));
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(512)));
    EXPECT_EQ(manager.GetNumSounds(), 0);
    held->Release(); // deletes the zombie
}

TEST_F(SoundManagerTest, DisablingZombifiesHeldInstancesAndFreesTheRest)
{
    LoadTone(0, 44100);
    CoreAudioSoundInstance* held = Instance(0);
    held->Play(true, false);
    Instance(0)->Play(false, true);
    CoreAudioSoundInstance* neverPlayed = Instance(0);
    neverPlayed->Release();
    device.Render(64);

    manager.Enable(false);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(held->IsZombie());
    EXPECT_FALSE(held->IsPlaying());
    held->Release();
    // A new graph starts empty; the sounds stay loaded.
    manager.Enable(true);
    EXPECT_EQ(manager.GetNumSounds(), 1);
    CoreAudioSoundInstance* fresh = Instance(0);
    ASSERT_NE(fresh, nullptr);
    fresh->Release();
}

TEST_F(SoundManagerTest, StopAllSoundsFreesOnlyAutoReleaseInstances)
{
    LoadTone(0, 44100);
    CoreAudioSoundInstance* held = Instance(0);
    held->Play(true, false);
    Instance(0)->Play(true, true);
    device.Render(64);
    manager.StopAllSounds();
    device.Render(64);
    EXPECT_TRUE(ZrTest::IsSilent(device.Render(256)));
    EXPECT_FALSE(held->IsFree());
    EXPECT_FALSE(held->IsZombie());
    // The auto-release instance's channel is taken over by the next request.
    CoreAudioSoundInstance* next = Instance(0);
    ASSERT_NE(next, nullptr);
    next->Play(false, false);
    device.Render(64);
    EXPECT_TRUE(manager.Mixer()->IsConnected(1));
    next->Release();
    held->Release();
}

class UnavailableOutputDevice : public Nuzo::ManualAudioOutputDevice {
protected:
    Nuzo::OSStatus OpenOutput() override { return Nuzo::kAudioDeviceUnavailableErr; }
};

// With no sound device the manager keeps its sounds but gives no instances,
// instead of instances that would wait for ever.
TEST(SoundManagerWithoutDeviceTest, LoadsSoundsButGivesNoInstances)
{
    UnavailableOutputDevice device;
    CoreAudioSoundManager manager(device);
    testing::internal::CaptureStdout();
    manager.Enable(true);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("AudioOutputUnitStart"), std::string::npos);
    EXPECT_FALSE(manager.Initialized());

    ZrTest::TempDir dir;
    ZrTest::CafSpec spec;
    spec.samples = ZrTest::MakeSine(kToneHz, kRate, 100, 1);
    dir.WriteFile("tone.caf", ZrTest::MakeCafFile(spec));
    EXPECT_TRUE(manager.LoadSound(0, dir / "tone"));
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
    EXPECT_EQ(manager.GetMasterVolume(), 0.0);
    manager.ReleaseChannels();
    manager.Enable(false);
}

} // namespace
