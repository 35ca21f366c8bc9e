/*
 * Checks that short PlayMusic calls end in the one virtual five-argument form, with the arguments
 * a caller leaves out filled in from the defaults. Each table row makes one call on a recording
 * player, which stores what arrives, and the stored values are compared with the expected ones. A
 * last test runs the plain base class, which takes the calls and plays nothing.
 */
#include "NuzoAppFramework/audio/MusicInterface.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FullForm {
    // Starting values that no row expects, so a call that never reaches the override fails the
    // comparison instead of matching by luck.
    int song = -99;
    int offset = -99;
    float fadeOut = -1.0f;
    float fadeIn = -1.0f;
    bool loop = false;
    bool operator==(const FullForm&) const = default;
};

// Overrides only the full form, as a real player does.
class RecordingMusic : public Nuzo::MusicInterface {
public:
    using MusicInterface::PlayMusic;
    void PlayMusic(int song, int offset, float fadeOut, float fadeIn, bool loop) override
    {
        last = {song, offset, fadeOut, fadeIn, loop};
    }
    FullForm last;
};

struct ForwardRow {
    const char* name;
    std::function<void(Nuzo::MusicInterface&)> call;
    FullForm expected;
};

// Defaults here: fade-out 0.5, fade-in 0.25.
TEST(MusicInterfaceTest, OverloadsFillInDefaultsAndReachTheFullForm)
{
    // The literal's type picks the overload: 7 is an offset, 2.0f a fade-in and false the loop
    // flag. PlayMusic(3, 7, 2.0f) must arrive with offset 7, the default fade-out 0.5, fade-in 2
    // and loop true.
    const std::vector<ForwardRow> rows = {
        {"songOnly", [](auto& m) { m.PlayMusic(3); }, {3, 0, 0.5f, 0.25f, true}},
        {"loop", [](auto& m) { m.PlayMusic(3, false); }, {3, 0, 0.5f, 0.25f, false}},
        {"loneFloatIsFadeIn", [](auto& m) { m.PlayMusic(3, 2.0f); }, {3, 0, 0.5f, 2.0f, true}},
        {"fadeInLoop", [](auto& m) { m.PlayMusic(3, 2.0f, false); }, {3, 0, 0.5f, 2.0f, false}},
        {"twoFloats", [](auto& m) { m.PlayMusic(3, 1.0f, 2.0f); }, {3, 0, 1.0f, 2.0f, true}},
        {"twoFloatsLoop", [](auto& m) { m.PlayMusic(3, 1.0f, 2.0f, false); }, {3, 0, 1.0f, 2.0f, false}},
        {"offset", [](auto& m) { m.PlayMusic(3, 7); }, {3, 7, 0.5f, 0.25f, true}},
        {"offsetLoop", [](auto& m) { m.PlayMusic(3, 7, false); }, {3, 7, 0.5f, 0.25f, false}},
        {"offsetFadeIn", [](auto& m) { m.PlayMusic(3, 7, 2.0f); }, {3, 7, 0.5f, 2.0f, true}},
        {"offsetFadeInLoop", [](auto& m) { m.PlayMusic(3, 7, 2.0f, false); }, {3, 7, 0.5f, 2.0f, false}},
        {"offsetTwoFloats", [](auto& m) { m.PlayMusic(3, 7, 1.0f, 2.0f); }, {3, 7, 1.0f, 2.0f, true}},
    };
    for (const ForwardRow& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingMusic music;
        music.SetDefaultFadeOut(0.5f);
        music.SetDefaultFadeIn(0.25f);
        row.call(music);
        EXPECT_EQ(music.last, row.expected);
    }
}

TEST(MusicInterfaceTest, SilentPlayerDoesNothing)
{
    Nuzo::MusicInterface silent;
    silent.Enable(true);
    EXPECT_FALSE(silent.LoadMusic(0, "anything.caf"));
    silent.PlayMusic(0);
    EXPECT_FALSE(silent.IsPlaying(0));
    silent.StopMusic();
    silent.Update();
}

} // namespace
