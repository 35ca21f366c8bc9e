/*
 * Turns a wave file into a stream description plus raw sample bytes. Load reads the file and hands
 * its bytes to Parse, which walks the chunks, lets ReadFormatChunk fill the description, and stops
 * at the first data chunk, so whatever follows is ignored. The format has to come before the data,
 * because the frame size and bit depth decide how the samples are cut and converted. Failures go
 * through Fail, which leaves no half-loaded sound behind.
 */
#include "AudioFakery/WavFile.h"

#include "AudioFakery/ByteOrder.h"
#include "Common/RegularFile.h"

#include <iterator>

namespace Nuzo {

namespace {
constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
} // namespace

// Clears format and samples together, so FrameCount gives 0 after a failure, and returns the
// status for the caller to pass straight on.
OSStatus WavFile::Fail(OSStatus status, const std::string& text)
{
    mFormat = {};
    mData.clear();
    mErrorText = text;
    return status;
}

OSStatus WavFile::Load(const std::string& path)
{
    std::string text;
    // A file past the sounds' limit is refused, and said, before a byte is read.
    const NuzoCommon::FileReadStatus read = NuzoCommon::ReadFileWithinLimit(path, NuzoCommon::kMaxSoundFileBytes, text);
    if (read == NuzoCommon::FileReadStatus::kTooLarge)
        return Fail(kAudioFileInvalidFileErr, path + ": too large");
    if (read != NuzoCommon::FileReadStatus::kOk)
        return Fail(kAudioFileNotFoundErr,
                    "cannot open " + path + " (" + NuzoCommon::DescribeFileReadStatus(read) + ")");
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    OSStatus status = Parse(bytes.data(), bytes.size());
    // Parse knows nothing of the path, so it is put in front of the reason here.
    if (status != kAudioNoErr)
        mErrorText = path + ": " + mErrorText;
    return status;
}

OSStatus WavFile::ReadFormatChunk(const uint8_t* chunk, uint32_t size)
{
    // The fields read below without a further check end at byte 16.
    if (size < 16)
        return Fail(kAudioFileInvalidFileErr, "format chunk too short");
    uint16_t encoding = ReadLittleEndian16(chunk);
    uint16_t channels = ReadLittleEndian16(chunk + 2);
    uint32_t rate = ReadLittleEndian32(chunk + 4);
    uint16_t blockAlign = ReadLittleEndian16(chunk + 12);
    uint16_t bits = ReadLittleEndian16(chunk + 14);
    // The extensible form keeps its real encoding in the first two bytes of the subformat at
    // offset 24, hence the 26 bytes. A shorter chunk keeps the 0xFFFE code and is refused below.
    if (encoding == kWaveFormatExtensible && size >= 26)
        encoding = ReadLittleEndian16(chunk + 24);
    bool isFloat = encoding == kWaveFormatFloat;
    if (encoding != kWaveFormatPcm && !isFloat)
        return Fail(kAudioFileUnsupportedFormatErr, "only PCM and float wave data are supported");
    bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    // The block size must equal one packed frame: 2 channels of 24 bits need 6. Passing this also
    // guarantees a nonzero frame size, which Parse divides by.
    if (channels < 1 || channels > 2 || rate == 0 || !bitsOk || blockAlign != channels * (bits / 8))
        return Fail(kAudioFileUnsupportedFormatErr, "unsupported wave layout");
    mFormat.mSampleRate = rate;
    mFormat.mFormatID = kAudioFormatLinearPCM;
    mFormat.mFormatFlags = kAudioFormatFlagIsPacked | (isFloat ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger);
    mFormat.mBytesPerPacket = blockAlign;
    mFormat.mFramesPerPacket = 1;
    mFormat.mBytesPerFrame = blockAlign;
    mFormat.mChannelsPerFrame = channels;
    mFormat.mBitsPerChannel = bits;
    return kAudioNoErr;
}

OSStatus WavFile::Parse(const uint8_t* bytes, size_t size)
{
    mFormat = {};
    mData.clear();
    mErrorText.clear();
    // The length test comes first, as the two reads reach up to byte 12.
    if (size < 12 || ReadBigEndian32(bytes) != FourCharCode("RIFF") || ReadBigEndian32(bytes + 8) != FourCharCode("WAVE"))
        return Fail(kAudioFileInvalidFileErr, "not a RIFF wave file");
    bool haveFormat = false;
    size_t offset = 12;
    while (offset + 8 <= size) {
        uint32_t type = ReadBigEndian32(bytes + offset);
        uint32_t chunkSize = ReadLittleEndian32(bytes + offset + 4);
        const uint8_t* body = bytes + offset + 8;
        // The loop condition holds offset + 8 within size, so this subtraction cannot wrap.
        if (chunkSize > size - offset - 8)
            return Fail(kAudioFileInvalidFileErr, "chunk runs past the end of the file");
        if (type == FourCharCode("fmt ")) {
            OSStatus status = ReadFormatChunk(body, chunkSize);
            if (status != kAudioNoErr)
                return status;
            haveFormat = true;
        } else if (type == FourCharCode("data")) {
            if (!haveFormat)
                return Fail(kAudioFileInvalidFileErr, "data before the format chunk");
            // Drops a partial last frame: 10 bytes of 4-byte frames keep 8.
            size_t usable = chunkSize - chunkSize % mFormat.mBytesPerFrame;
            mData.assign(body, body + usable);
            if (mFormat.mBitsPerChannel == 8) {
                // Flipping the top bit moves the midpoint 128 to 0 and the lowest value 0 to -128,
                // matching the signed flag set in the format.
                for (uint8_t& sample : mData)
                    sample ^= 0x80; // wave's 8-bit samples are unsigned
            }
            return kAudioNoErr;
        }
        // Chunks start on even offsets, so an odd body is followed by a pad byte that its size
        // leaves out: a size of 5 advances 14 bytes.
        offset += 8 + size_t(chunkSize) + (chunkSize & 1);
    }
    return Fail(kAudioFileInvalidFileErr, haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace Nuzo
