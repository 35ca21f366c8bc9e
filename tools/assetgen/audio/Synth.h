#pragma once
// A small additive synthesiser for the sound effects and the music: each
// partial is one wave (or filtered noise) sweeping from one frequency to
// another over its length, with a short attack and an exponential decay.
// Everything is computed from the partials alone, so a render is the same on
// every run.

#include <cstdint>
#include <vector>

namespace AssetGen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Partial {
    Wave wave = Wave::Sine;
    double start = 0;     // seconds
    double length = 0.1;  // seconds
    double freqFrom = 440; // Hz; for noise the low-pass corner
    double freqTo = 440;
    double gain = 0.5;
    double decay = 4;     // e-folds over the length; 0 holds the level
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double note);

// Mixes the partials into a buffer as long as the last one, then scales it
// so its peak is at most 0.9 of full scale. seed picks the noise.
std::vector<float> Mix(const std::vector<Partial>& partials, int sampleRate, std::uint32_t seed);

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

} // namespace AssetGen
