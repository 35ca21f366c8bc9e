/*
 * Turns lists of partials into samples in two stages. Mix sizes a buffer for the latest end, lets
 * Render add each partial to it in list order and lowers the level if the peak is too high;
 * ToPcm16 then converts the result to 16-bit integers. The noise partials of a mix share one
 * generator, so reordering them changes the output.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Fades at both ends of every partial keep it free of clicks.
constexpr double kAttack = 0.004;
constexpr double kRelease = 0.008;

// The phase counts in cycles. Square and saw stop at 0.7 where sine and triangle reach 1. Render
// makes noise itself, without this function.
double WaveValue(Wave wave, double phase) {
    const double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return 0.7 * (2 * p - 1);
    default: return 0;
    }
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : mState(seed * 2654435761u + 1) {}
    double Next() {
        // Unsigned arithmetic wraps modulo 2^32. The top 24 bits are then scaled to -1 up to just
        // under 1.
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t mState;
};

void Render(const Partial& partial, int sampleRate, Noise& noise, std::vector<float>& out) {
    const auto first = static_cast<size_t>(std::lround(partial.start * sampleRate));
    const auto count = static_cast<size_t>(std::lround(partial.length * sampleRate));
    double phase = 0, low = 0;
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / sampleRate;
        const double along = static_cast<double>(n) / static_cast<double>(count);
        // The sweep is geometric: from 200 to 800 Hz it passes 400 at the midpoint, not 500.
        const double freq = partial.freqFrom * std::pow(partial.freqTo / partial.freqFrom, along);
        // A partial shorter than 0.012 s stays below its full gain, as the two fades meet first.
        const double edge = std::min({1.0, t / kAttack, (partial.length - t) / kRelease});
        const double level = partial.gain * std::max(0.0, edge) * std::exp(-partial.decay * along);
        double value;
        if (partial.wave == Wave::Noise) {
            const double smoothing = 1 - std::exp(-kTwoPi * freq / sampleRate);
            low += smoothing * (noise.Next() - low);
            value = low * 1.5;
        } else {
            // Summing the phase keeps the wave continuous while the frequency changes.
            phase += freq / sampleRate;
            value = WaveValue(partial.wave, phase);
        }
        out[first + n] += static_cast<float>(value * level);
    }
}

} // namespace

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<float> Mix(const std::vector<Partial>& partials, int sampleRate, std::uint32_t seed) {
    double end = 0;
    for (const Partial& p : partials)
        end = std::max(end, p.start + p.length);
    // The extra sample covers rounding: a start and a length of half a sample each round to 1, so
    // Render writes index 1 although the end also rounds to 1.
    std::vector<float> out(static_cast<size_t>(std::lround(end * sampleRate)) + 1, 0.0f);
    Noise noise(seed);
    for (const Partial& p : partials)
        Render(p, sampleRate, noise, out);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.9f)
        for (float& v : out)
            v *= 0.9f / peak;
    return out;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

} // namespace AssetGen
