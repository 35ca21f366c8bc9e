/*
 * Builds small sound files in memory, byte by byte, for tests to read back: CAF, WAV and a
 * four-channel tracker module. The CAF and WAV makers take interleaved samples, such as MakeSine
 * produces, and send them through a shared sample writer. Each chunk's body is put together first,
 * because its size has to be written in front of it.
 */
#include "tests/AudioFakery/AudioTestFiles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace ZrTest {

namespace {

// Writes the lowest bytes of value, highest first: 0x0102 in 2 bytes gives 01 02, where the
// little-endian twin gives 02 01. Higher bits are dropped.
void PutBigEndian(std::string& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

void PutLittleEndian(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Integer samples are clamped and scaled evenly on both sides: at 16 bits, 1.0 gives 32767 and
// -1.0 gives -32767. Negative values stay in two's complement, and the byte writers keep just the
// low bytes, here 0x8001. Float samples are written unclamped, and any float width other than 32
// is taken as a double.
void PutSample(std::string& out, double sample, uint32_t bits, bool isFloat, bool littleEndian)
{
    uint64_t raw;
    if (isFloat) {
        raw = bits == 32 ? std::bit_cast<uint32_t>(float(sample)) : std::bit_cast<uint64_t>(sample);
    } else {
        double scale = double((int64_t(1) << (bits - 1)) - 1);
        auto value = int64_t(std::lround(std::clamp(sample, -1.0, 1.0) * scale));
        raw = uint64_t(value);
    }
    if (littleEndian)
        PutLittleEndian(out, raw, int(bits / 8));
    else
        PutBigEndian(out, raw, int(bits / 8));
}

} // namespace

std::string MakeCafChunk(const char type[5], const std::string& body)
{
    // Takes exactly the four type characters, leaving out the terminator. The size that follows
    // counts the body alone, not this header.
    std::string out(type, 4);
    PutBigEndian(out, body.size(), 8);
    return out + body;
}

std::string MakeCafFile(const CafSpec& spec)
{
    std::string out = "caff";
    PutBigEndian(out, 1, 2);
    PutBigEndian(out, 0, 2);

    uint32_t bytesPerPacket = spec.channels * spec.bits / 8;
    std::string desc;
    PutBigEndian(desc, std::bit_cast<uint64_t>(spec.sampleRate), 8);
    // An override of 0 means none; any other value lets a test write a header that disagrees with
    // the data.
    PutBigEndian(desc, spec.formatIdOverride ? spec.formatIdOverride : 0x6C70636Du /* lpcm */, 4);
    PutBigEndian(desc, (spec.isFloat ? 1u : 0u) | (spec.littleEndian ? 2u : 0u), 4);
    PutBigEndian(desc, spec.bytesPerPacketOverride ? spec.bytesPerPacketOverride : bytesPerPacket, 4);
    PutBigEndian(desc, 1, 4);
    PutBigEndian(desc, spec.channels, 4);
    PutBigEndian(desc, spec.bits, 4);
    out += MakeCafChunk("desc", desc);

    if (!spec.magicCookie.empty())
        out += MakeCafChunk("kuki", std::string(spec.magicCookie.begin(), spec.magicCookie.end()));
    // samples counts single values, so 200 of them in 2 channels are 100 packets. The test for 0
    // channels avoids a division by zero.
    int64_t packets = spec.channels ? int64_t(spec.samples.size() / spec.channels) : 0;
    if (spec.withPacketTable) {
        std::string pakt;
        // Here a negative number means no override, so that a test can ask for a table of 0
        // packets.
        PutBigEndian(pakt, uint64_t(spec.packetTablePackets >= 0 ? spec.packetTablePackets : packets), 8);
        // The valid frames are what is left without priming and remainder: 1000 packets with 100
        // and 24 give 876.
        PutBigEndian(pakt, uint64_t(packets - spec.primingFrames - spec.remainderFrames), 8);
        PutBigEndian(pakt, uint32_t(spec.primingFrames), 4);
        PutBigEndian(pakt, uint32_t(spec.remainderFrames), 4);
        out += MakeCafChunk("pakt", pakt);
    }
    std::string data;
    // The edit count belongs to the chunk's body, so the size is 4 more than the sample bytes.
    PutBigEndian(data, 0, 4); // edit count
    for (double sample : spec.samples)
        PutSample(data, sample, spec.bits, spec.isFloat, spec.littleEndian);
    if (spec.dataSizeToEndOfFile) {
        out += "data";
        // All bits set is -1, the mark for a size not known. It works only for the last chunk,
        // since the data then runs to the end of the file.
        PutBigEndian(out, ~uint64_t(0), 8);
        out += data;
    } else {
        out += MakeCafChunk("data", data);
    }
    return out;
}

std::string MakeWavFile(const std::vector<double>& samples, uint32_t channels, uint32_t sampleRate, uint32_t bits,
                        bool isFloat)
{
    std::string data;
    for (double sample : samples) {
        // WAV keeps 8-bit samples unsigned around 128: -1.0 gives 1, silence 128 and 1.0 gives
        // 255.
        if (bits == 8 && !isFloat)
            data.push_back(char(uint8_t(std::lround(std::clamp(sample, -1.0, 1.0) * 127.0) + 128)));
        else
            PutSample(data, sample, bits, isFloat, true);
    }
    std::string fmt;
    PutLittleEndian(fmt, isFloat ? 3 : 1, 2);
    PutLittleEndian(fmt, channels, 2);
    PutLittleEndian(fmt, sampleRate, 4);
    PutLittleEndian(fmt, sampleRate * channels * bits / 8, 4);
    PutLittleEndian(fmt, channels * bits / 8, 2);
    PutLittleEndian(fmt, bits, 2);
    std::string body = "WAVE";
    body += "fmt ";
    PutLittleEndian(body, fmt.size(), 4);
    body += fmt;
    body += "data";
    PutLittleEndian(body, data.size(), 4);
    body += data;
    std::string out = "RIFF";
    // The outer size counts from "WAVE" on, without the 8 bytes of "RIFF" and the size itself.
    PutLittleEndian(out, body.size(), 4);
    return out + body;
}

// Makes one pattern per flag, played once each in order; a false flag gives a silent pattern
// without a new note. It takes at most 128 flags, the room in the order table.
std::string MakeTrackerModule(const std::vector<bool>& noteInPattern)
{
    const int sampleWords = 32; // 64 bytes: one square-wave cycle
    std::string out(20, '\0');
    std::memcpy(out.data(), "test module", 11);
    for (int i = 0; i < 31; ++i) {
        std::string header(30, '\0');
        if (i == 0) {
            // Name (22 bytes), length, finetune, volume, repeat start and
            // length (in words): the whole sample loops, so the note holds.
            header[22] = char(sampleWords >> 8);
            header[23] = char(sampleWords & 0xFF);
            header[25] = 64;
            header[28] = char(sampleWords >> 8);
            header[29] = char(sampleWords & 0xFF);
        }
        out += header;
    }
    out.push_back(char(noteInPattern.size()));
    out.push_back(127);
    std::string orders(128, '\0');
    for (size_t i = 0; i < noteInPattern.size(); ++i)
        orders[i] = char(i);
    out += orders;
    out += "M.K.";
    for (bool note : noteInPattern) {
        // 64 rows of 4 channels with 4 bytes per note, 1024 bytes in all; the note goes in the
        // first row of the first channel.
        std::string pattern(64 * 4 * 4, '\0');
        if (note) {
            const int period = 428; // C-2
            // The period is split over two bytes: 428 is 0x1AC, so the first byte gets 1 and the
            // second 0xAC.
            pattern[0] = char((period >> 8) & 0x0F);
            pattern[1] = char(period & 0xFF);
            pattern[2] = char(0x10); // sample 1
            pattern[3] = 0;
        }
        out += pattern;
    }
    // Sample data follows the patterns. Only the first sample has a length, so only its 64 signed
    // bytes are written, half high and half low.
    for (int i = 0; i < sampleWords * 2; ++i)
        out.push_back(char(i < sampleWords ? 100 : -100));
    return out;
}

std::vector<double> MakeSine(double frequency, double sampleRate, uint32_t frames, uint32_t channels,
                             double amplitude)
{
    std::vector<double> samples;
    // The cast comes before the multiplication so that the product is not cut to 32 bits.
    samples.reserve(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        // Every channel gets the same value, frame by frame. At 441 Hz and a rate of 44100 a cycle
        // takes 100 frames, so frame 25 reaches the full amplitude.
        for (uint32_t c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return samples;
}

} // namespace ZrTest
