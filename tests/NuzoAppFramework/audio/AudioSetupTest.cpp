/*
 * Checks how AudioSetup creates the sound manager and music player and then switches them
 * together. Attach gives it the two objects, after which focus changes start and stop both, and
 * EnableMusic acts on the music while sounds stay up. A requested song is remembered across these
 * switches and starts again without another PlayMusic. The output device is a manual one, so no
 * sound hardware is needed.
 */
#include "NuzoAppFramework/audio/AudioSetup.h"
#include "NuzoAppFramework/audio/CoreAudioMusicInterface.h"
#include "NuzoAppFramework/audio/CoreAudioSoundInstance.h"
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"
#include "NuzoAppFramework/audio/FMODMusicInterface.h"
#include "AudioFakery/AudioSession.h"
#include "AudioFakery/ManualAudioOutputDevice.h"
#include "tests/AudioFakery/AudioTestFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Nuzo::AudioSetup;

// The application base's audio objects, as it would hold them.
class AudioSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The create calls return objects the caller owns, while Attach only lends them to the
        // setup.
        sounds.reset(setup.CreateSoundManager(false));
        music.reset(setup.CreateMusicInterface(false, false));
        setup.Attach(sounds.get(), music.get());

        ZrTest::CafSpec spec;
        spec.samples = ZrTest::MakeSine(441.0, 44100.0, 44100, 1);
        dir.WriteFile("song.caf", ZrTest::MakeCafFile(spec));
        dir.WriteFile("sfx.caf", ZrTest::MakeCafFile(spec));
        ASSERT_TRUE(music->LoadMusic(0, dir / "song.caf"));
        // The sound is named without its extension and the loader finds the .caf file, whereas the
        // song is given its full name.
        ASSERT_TRUE(sounds->LoadSound(0, dir / "sfx"));
    }
    // Members are destroyed in reverse order, so the setup outlives the sounds and music;
    // detaching here keeps it from holding pointers to deleted objects.
    void TearDown() override { setup.Attach(nullptr, nullptr); }

    // The cast holds because SetUp asks for the player with both flags false, the choice that
    // makes a CoreAudioMusicInterface.
    Nuzo::CoreAudioMusicInterface& Player() { return static_cast<Nuzo::CoreAudioMusicInterface&>(*music); }

    // Declared first so that it is destroyed last, after the setup that refers to it and the
    // objects made from that setup.
    Nuzo::ManualAudioOutputDevice device;
    AudioSetup setup{device};
    std::unique_ptr<Nuzo::SoundManager> sounds;
    std::unique_ptr<Nuzo::MusicInterface> music;
    ZrTest::TempDir dir;
};

TEST_F(AudioSetupTest, FocusStartsAndStopsSoundAndMusic)
{
    // Asked for before there is focus, the song cannot sound yet; GotFocus starts it from the
    // remembered request.
    music->PlayMusic(0);
    setup.GotFocus();
    EXPECT_TRUE(setup.IsAudioSessionActive());
    EXPECT_TRUE(Nuzo::AudioSessionIsActive());
    EXPECT_TRUE(setup.IsOwnMusicAllowed()); // nothing else plays on a desktop
    EXPECT_TRUE(sounds->Initialized());
    EXPECT_TRUE(music->IsPlaying(0));

    setup.LostFocus();
    EXPECT_FALSE(setup.IsAudioSessionActive());
    EXPECT_FALSE(Nuzo::AudioSessionIsActive());
    EXPECT_FALSE(sounds->Initialized());
    EXPECT_FALSE(music->IsPlaying(0));
    // Losing focus removes the playback queue itself, not just its sound.
    EXPECT_EQ(Player().Queue(), nullptr);

    setup.GotFocus();
    EXPECT_TRUE(music->IsPlaying(0)); // the requested song starts again
}

TEST_F(AudioSetupTest, MusicSwitchActsOnlyOnAChange)
{
    setup.GotFocus();
    music->PlayMusic(0);
    setup.EnableMusic(false);
    EXPECT_FALSE(setup.IsOwnMusicAllowed());
    EXPECT_FALSE(music->IsPlaying(0));
    EXPECT_TRUE(sounds->Initialized());

    // Allowing the music again rebuilds the effects graph once: an instance
    // held across it is cut off. A second call changes nothing.
    auto* held = static_cast<Nuzo::CoreAudioSoundInstance*>(sounds->GetSoundInstance(0));
    ASSERT_NE(held, nullptr);
    setup.EnableMusic(true);
    // The zombie state is read before Release, since the pointer is given up there. A cut-off
    // instance still has to be released by its holder.
    EXPECT_TRUE(held->IsZombie());
    held->Release();
    EXPECT_TRUE(music->IsPlaying(0));

    // A new instance is needed because the first belonged to the graph that was replaced. It stays
    // alive through the second call, which shows that no rebuild took place.
    held = static_cast<Nuzo::CoreAudioSoundInstance*>(sounds->GetSoundInstance(0));
    ASSERT_NE(held, nullptr);
    setup.EnableMusic(true);
    EXPECT_FALSE(held->IsZombie());
    held->Release();
}

TEST(AudioSetupChoiceTest, MusicPlayerFollowsTheSettings)
{
    Nuzo::ManualAudioOutputDevice device;
    AudioSetup setup(device);
    // The first flag asks for silence and gives neither real player. Without it, the second flag
    // chooses between the tracker player and the streaming one.
    std::unique_ptr<Nuzo::MusicInterface> silent(setup.CreateMusicInterface(true, false));
    std::unique_ptr<Nuzo::MusicInterface> streaming(setup.CreateMusicInterface(false, false));
    std::unique_ptr<Nuzo::MusicInterface> tracker(setup.CreateMusicInterface(false, true));
    EXPECT_EQ(dynamic_cast<Nuzo::CoreAudioMusicInterface*>(silent.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Nuzo::FMODMusicInterface*>(silent.get()), nullptr);
    EXPECT_NE(dynamic_cast<Nuzo::CoreAudioMusicInterface*>(streaming.get()), nullptr);
    EXPECT_NE(dynamic_cast<Nuzo::FMODMusicInterface*>(tracker.get()), nullptr);
    // Default fades are in seconds: at 10 ms an update step, 0.1 is 10 steps in and 0.5 is 50
    // steps out.
    EXPECT_FLOAT_EQ(streaming->DefaultFadeIn(), 0.1f);
    EXPECT_FLOAT_EQ(streaming->DefaultFadeOut(), 0.5f);
}

} // namespace
