#include "tools/assetgen/audio/MusicLoop.h"

#include <cstddef>

#include "tools/assetgen/audio/Synth.h"

namespace AssetGen {
namespace {

constexpr double kBeat = 0.5;       // seconds at 120 beats a minute
constexpr int kBeatsPerChord = 4;

// Root notes and chord tones (MIDI numbers) of C, Am, F, G.
constexpr double kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

} // namespace

std::vector<std::int16_t> RenderMusicLoop() {
    std::vector<Partial> parts;
    const int bars = static_cast<int>(kMusicLoopSeconds / (kBeat * kBeatsPerChord));
    for (int bar = 0; bar < bars; ++bar) {
        const double* chord = kChords[bar % 4];
        const double barStart = bar * kBeat * kBeatsPerChord;
        // Pad: the chord held for the bar, quietly.
        for (int i = 0; i < 3; ++i)
            parts.push_back(
                {Wave::Triangle, barStart, kBeat * kBeatsPerChord - 0.02, NoteHz(chord[i]), NoteHz(chord[i]), 0.06, 1});
        for (int beat = 0; beat < kBeatsPerChord; ++beat) {
            const double at = barStart + beat * kBeat;
            const double bass = NoteHz(chord[0] - 24 + (beat == 2 ? 7 : 0));
            parts.push_back({Wave::Triangle, at, kBeat * 0.9, bass, bass, 0.3, 3});
            // Arpeggio in eighths, up the chord and an octave above on the
            // second half of every other bar.
            for (int half = 0; half < 2; ++half) {
                const int step = beat * 2 + half;
                const double note = chord[step % 3] + 12 + (bar % 2 == 1 && step >= 4 ? 12 : 0);
                parts.push_back({Wave::Square, at + half * kBeat / 2, kBeat / 2 - 0.01, NoteHz(note), NoteHz(note), 0.07, 4});
            }
            // A soft tick on the off-beats.
            parts.push_back({Wave::Noise, at + kBeat / 2, 0.04, 7000, 7000, 0.05, 5});
        }
    }
    std::vector<float> mixed = Mix(parts, kMusicRate, 1);
    mixed.resize(static_cast<std::size_t>(kMusicLoopSeconds * kMusicRate), 0.0f);
    return ToPcm16(mixed);
}

} // namespace AssetGen
