// The synthesiser under the effects and the music.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/audio/Synth.h"

namespace AssetGen {
namespace {

// Samples per second. A 441 Hz tone gets exactly 50 samples a cycle.
constexpr int kRate = 22050;

// Counts sign changes between neighbours. Zero counts as not negative, so -1, 0, 1 is one crossing
// and not two.
int ZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

// Twelve notes double the frequency, so 81 is twice 69. Note 60 lies nine below: 440 * 2^(-9/12)
// is about 261.63.
TEST(SynthTest, NotesFollowEqualTemperamentFromA440) {
    EXPECT_DOUBLE_EQ(NoteHz(69), 440.0);
    EXPECT_DOUBLE_EQ(NoteHz(81), 880.0);
    EXPECT_NEAR(NoteHz(60), 261.63, 0.01);
}

// A held tone of each wave crosses zero twice a cycle: its pitch is right.
TEST(SynthTest, AHeldToneHasItsPitch) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        // One second at 441 Hz has 441 cycles and so 882 crossings; the margin of 4 allows for the
        // ends of the tone.
        const std::vector<float> tone = Mix({Partial{wave, 0, 1.0, 441, 441, 0.5, 0}}, kRate, 1);
        EXPECT_NEAR(ZeroCrossings(tone), 882, 4);
    }
}

TEST(SynthTest, ASweepEndsAtItsTargetPitch) {
    const std::vector<float> sweep = Mix({Partial{Wave::Sine, 0, 2.0, 200, 800, 0.5, 0}}, kRate, 1);
    const size_t tenth = sweep.size() / 20;
    const std::vector<float> head(sweep.begin(), sweep.begin() + static_cast<long>(tenth));
    const std::vector<float> tail(sweep.end() - static_cast<long>(tenth), sweep.end());
    // Over a twentieth of two seconds: about 2 x 200 x 0.1 and 2 x 800 x 0.1.
    EXPECT_NEAR(ZeroCrossings(head), 41, 6);
    // The counts differ from the constant-pitch figures of 40 and 160 because the pitch already
    // climbs in the head and is still climbing in the tail.
    EXPECT_NEAR(ZeroCrossings(tail), 157, 12);
}

TEST(SynthTest, LoudMixesAreScaledBelowFullScaleAndQuietOnesLeftAlone) {
    // Six square waves at 0.9 could add up to 5.4, far over full scale.
    std::vector<Partial> loud;
    for (int i = 0; i < 6; ++i)
        loud.push_back(Partial{Wave::Square, 0, 0.2, 300.0 + i, 300.0 + i, 0.9, 0});
    float peak = 0;
    for (float v : Mix(loud, kRate, 1))
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.9f, 1e-6);

    // Reset, or the loud mix's 0.9 would carry over.
    peak = 0;
    for (float v : Mix({Partial{Wave::Sine, 0, 0.2, 300, 300, 0.25, 0}}, kRate, 1))
        peak = std::max(peak, std::fabs(v));
    // The wider margin is there because samples can fall beside the crest of the sine.
    EXPECT_NEAR(peak, 0.25f, 0.01);
}

TEST(SynthTest, NoiseDependsOnTheSeedOnly) {
    const std::vector<Partial> hiss = {Partial{Wave::Noise, 0, 0.1, 5000, 5000, 0.5, 1}};
    EXPECT_EQ(Mix(hiss, kRate, 7), Mix(hiss, kRate, 7));
    EXPECT_NE(Mix(hiss, kRate, 7), Mix(hiss, kRate, 8));
}

TEST(SynthTest, PartialsStartWhenTheySay) {
    const std::vector<float> late = Mix({Partial{Wave::Sine, 0.5, 0.1, 440, 440, 0.5, 0}}, kRate, 1);
    ASSERT_GE(late.size(), static_cast<size_t>(0.6 * kRate));
    // The tone starts at sample 11025; the loop stops a little earlier to allow for rounding.
    for (size_t i = 0; i < static_cast<size_t>(0.5 * kRate) - 1; ++i)
        ASSERT_EQ(late[i], 0.0f) << i;
}

// Both signs scale by 32767, so -1 becomes -32767, not -32768. Half scale is 16383.5 and rounds to
// 16384.
TEST(SynthTest, SamplesBecomeSixteenBitsClamped) {
    EXPECT_EQ(ToPcm16({0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f}),
              (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

} // namespace
} // namespace AssetGen
