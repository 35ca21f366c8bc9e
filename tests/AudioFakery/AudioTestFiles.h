#pragma once
// Writers of small audio files for tests: CAF files in any sample layout,
// RIFF wave files, and a four-channel tracker module. Samples are given as
// doubles in -1..1, interleaved by channel.

#include <cstdint>
#include <string>
#include <vector>

namespace ZrTest {

struct CafSpec {
    double sampleRate = 44100.0;
    uint32_t channels = 1;
    uint32_t bits = 16;
    bool isFloat = false;
    bool littleEndian = true;
    std::vector<double> samples;
    bool withPacketTable = false;
    int64_t packetTablePackets = -1; // -1: the real packet count
    int32_t primingFrames = 0;
    int32_t remainderFrames = 0;
    std::vector<uint8_t> magicCookie; // written as a "kuki" chunk when not empty
    bool dataSizeToEndOfFile = false;
    // Overrides for damaged files; 0 keeps the computed value.
    uint32_t formatIdOverride = 0;
    uint32_t bytesPerPacketOverride = 0;
};

std::string MakeCafFile(const CafSpec& spec);
// A big-endian chunk header followed by the body.
std::string MakeCafChunk(const char type[5], const std::string& body);

// Integer PCM (8 bits unsigned as wave files store it, 16 or 24 signed) or 32-bit float.
std::string MakeWavFile(const std::vector<double>& samples, uint32_t channels, uint32_t sampleRate, uint32_t bits,
                        bool isFloat = false);

// A ProTracker module: one sample of a square wave, and one pattern per
// entry of `noteInPattern` (true: the pattern starts the sample on channel 1
// at row 0; false: the pattern is silent). The order list plays the
// patterns in sequence.
std::string MakeTrackerModule(const std::vector<bool>& noteInPattern);

// A sine of the given frequency and amplitude, `frames` frames of `channels` channels.
std::vector<double> MakeSine(double frequency, double sampleRate, uint32_t frames, uint32_t channels,
                             double amplitude = 0.9);

} // namespace ZrTest
