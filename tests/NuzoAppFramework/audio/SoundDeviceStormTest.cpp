#include "NuzoAppFramework/audio/CoreAudioSoundInstance.h"
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"
#include "platform/audio/SdlAudioOutput.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Nuzo::CoreAudioSoundInstance;

// These run on the real output: SDL's dummy driver where there is no sound
// card, whose thread renders at the real pace while the main thread works.
class SoundDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override
    {
        output.Install();
        ZrTest::CafSpec spec;
        spec.samples = ZrTest::MakeSine(441.0, 44100.0, 2205, 1);
        dir.WriteFile("blip.caf", ZrTest::MakeCafFile(spec));
        manager = std::make_unique<Nuzo::CoreAudioSoundManager>();
        manager->Enable(true);
        ASSERT_TRUE(manager->LoadSound(0, dir / "blip"));
    }

    Nuzo::SdlAudioOutput output;
    ZrTest::TempDir dir;
    std::unique_ptr<Nuzo::CoreAudioSoundManager> manager;
};

TEST_F(SoundDeviceTest, EffectPlaysToTheEndOnTheDevice)
{
    ASSERT_TRUE(manager->IsOutputRunning());
    auto* instance = static_cast<CoreAudioSoundInstance*>(manager->GetSoundInstance(0));
    ASSERT_NE(instance, nullptr);
    instance->Play(false, false);
    // 50 ms of sound, rendered by the device's thread as it comes round:
    // finished first, then dormant after the next cycle's maintenance.
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return instance->IsDormant(); }, 5ms));
    EXPECT_FALSE(instance->IsPlaying());
    instance->Release();
}

// Plays, stops and releases against the render thread, then takes sounds
// and the graph away while instances are in every state. Bounded in count.
TEST_F(SoundDeviceTest, PlayStopReleaseStormEndsClean)
{
    for (int i = 0; i < 400; ++i) {
        auto* instance = static_cast<CoreAudioSoundInstance*>(manager->GetSoundInstance(0));
        if (instance) {
            instance->SetPan((i * 997) % 20001 - 10000);
            instance->SetVolume((i % 10) / 10.0);
            instance->AdjustPitch((i % 25) - 12);
            bool autoRelease = i % 2 == 0;
            instance->Play(i % 3 == 0, autoRelease);
            if (i % 5 == 0)
                instance->Stop();
            if (!autoRelease) {
                (void)instance->IsPlaying();
                instance->Release();
            }
        }
        if (i % 97 == 0) {
            manager->ReleaseSound(0);
            ASSERT_TRUE(manager->LoadSound(0, dir / "blip"));
        }
        if (i % 131 == 0)
            manager->StopAllSounds();
        if (i % 10 == 0)
            std::this_thread::sleep_for(2ms);
    }
    manager->SetVolume(0.3);
    manager->Enable(false);
    EXPECT_FALSE(manager->Initialized());
    manager.reset();
}

} // namespace
