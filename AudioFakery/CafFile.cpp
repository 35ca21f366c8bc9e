/*
 * Parses a CAF file once, at opening, into a stream format, a packet count and the offset of the
 * audio, then serves packet reads from those. Open turns a path into a descriptor for
 * OpenDescriptor, which keeps its own duplicate, walks the chunks and cross-checks their totals.
 * Parse errors go through Fail, which closes the duplicate, so after an opening call returns, a
 * held descriptor means a checked file. ReadPackets changes no member and relies on the limits
 * those checks established.
 */
#include "AudioFakery/CafFile.h"

#include "AudioFakery/ByteOrder.h"
#include "Common/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Nuzo {

namespace {

constexpr uint32_t kCafFileType = FourCharCode("caff");
constexpr uint32_t kChunkDescription = FourCharCode("desc");
constexpr uint32_t kChunkData = FourCharCode("data");
constexpr uint32_t kChunkPacketTable = FourCharCode("pakt");
constexpr uint32_t kChunkMagicCookie = FourCharCode("kuki");

// Flags of linear PCM as the container writes them.
constexpr uint32_t kCafLinearPcmIsFloat = 0x1;
constexpr uint32_t kCafLinearPcmIsLittleEndian = 0x2;

constexpr int64_t kFileHeaderSize = 8;
// Four bytes of type, then a signed 64-bit size that does not count this header.
constexpr int64_t kChunkHeaderSize = 12;
constexpr int64_t kDescriptionSize = 32;
constexpr int64_t kPacketTableHeaderSize = 24;
// The data chunk's body starts with this many bytes of edit count, ahead of the first packet.
constexpr int64_t kEditCountSize = 4;
// A chunk size of -1 says "to the end of the file"; only the data chunk may.
constexpr int64_t kSizeToEndOfFile = -1;
// Codec set-up data is small; a larger cookie is a damaged size field.
constexpr int64_t kMaxMagicCookieSize = 1 << 20;
constexpr uint32_t kMaxChannels = AudioBufferList::kMaxBuffers;

bool IsValidPcmSampleSize(uint32_t bits, bool isFloat)
{
    if (isFloat)
        return bits == 32 || bits == 64;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

CafFile::~CafFile()
{
    Close();
}

OSStatus CafFile::Open(const std::string& path)
{
    Close();
    // Only a regular file, opened without waiting: a pipe at the path would
    // otherwise hold the loading (or the music's start) for ever. A sound is
    // read whole into memory, so a file past the sounds' limit is refused
    // from its size alone (a data chunk "to the end of the file" would take
    // all of it).
    NuzoCommon::FileReadStatus why = NuzoCommon::FileReadStatus::kOk;
    const int fd = NuzoCommon::OpenDescriptorWithinLimit(path, NuzoCommon::kMaxSoundFileBytes, &why);
    if (fd < 0)
        return Fail(kAudioFileNotFoundErr,
                    "cannot open " + path + " (" + NuzoCommon::DescribeFileReadStatus(why) + ")");
    // OpenDescriptor works on a duplicate, so the descriptor opened here is closed whether parsing
    // succeeds or not.
    OSStatus status = OpenDescriptor(fd);
    ::close(fd);
    if (status != kAudioNoErr)
        mErrorText = path + ": " + mErrorText;
    return status;
}

OSStatus CafFile::OpenDescriptor(int fd)
{
    Close();
    // Close leaves the error text alone so that it outlives a failure; a new attempt has to clear
    // it here.
    mErrorText.clear();
    // The duplicate shares its file offset with the caller's descriptor. ReadAt uses pread, which
    // neither uses nor moves that offset, so the caller's position is undisturbed.
    mFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (mFd < 0)
        return Fail(kAudioFileNotFoundErr, std::string("cannot duplicate descriptor: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(mFd, &info) != 0)
        return Fail(kAudioFileInvalidFileErr, "cannot read the file size");
    mFileSize = info.st_size;
    OSStatus status = ReadChunks();
    if (status == kAudioNoErr)
        status = CheckConsistency();
    return status;
}

// Resets what parsing filled in, so nothing of an earlier file shows through after reopening.
// Setting mFd to -1 makes a repeated call harmless; the destructor and both opening calls depend
// on that.
void CafFile::Close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mFileSize = 0;
    mFormat = {};
    mHasDescription = mHasData = mHasPacketTable = false;
    mDataOffset = mDataSize = mPacketCount = mPacketTablePackets = 0;
    mPacketTable = {};
    mMagicCookie.clear();
}

// Closes the descriptor and records the reason, handing the status back so that callers can return
// it directly. Fields parsed before the failure stay until the next Close, so go by the status or
// IsOpen before using them.
OSStatus CafFile::Fail(OSStatus status, const std::string& text)
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mErrorText = text;
    return status;
}

// Succeeds only when the full size was read: short reads are continued, interrupted ones retried,
// and meeting the end of the file early counts as failure.
bool CafFile::ReadAt(int64_t offset, void* out, size_t size) const
{
    auto* bytes = static_cast<uint8_t*>(out);
    while (size > 0) {
        ssize_t got = ::pread(mFd, bytes, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        offset += got;
        size -= size_t(got);
    }
    return true;
}

OSStatus CafFile::ReadChunks()
{
    uint8_t header[kFileHeaderSize];
    if (mFileSize < kFileHeaderSize || !ReadAt(0, header, sizeof header))
        return Fail(kAudioFileInvalidFileErr, "too short for a CAF file header");
    if (ReadBigEndian32(header) != kCafFileType || ReadBigEndian16(header + 4) != 1)
        return Fail(kAudioFileInvalidFileErr, "not a CAF file (type or version)");

    int64_t offset = kFileHeaderSize;
    // Each pass starts at a chunk header and moves on by at least its 12 bytes, so the walk ends
    // even with empty chunks. With a 32-byte format chunk at 8, the next header is at 8 + 12 + 32
    // = 52.
    while (offset < mFileSize) {
        uint8_t chunkHeader[kChunkHeaderSize];
        if (mFileSize - offset < kChunkHeaderSize || !ReadAt(offset, chunkHeader, sizeof chunkHeader))
            return Fail(kAudioFileInvalidFileErr, "truncated chunk header");
        uint32_t type = ReadBigEndian32(chunkHeader);
        int64_t size = int64_t(ReadBigEndian64(chunkHeader + 4));
        int64_t body = offset + kChunkHeaderSize;
        int64_t available = mFileSize - body;
        // The open-ended size is resolved before the range check; on another chunk type it stays
        // -1 and is refused as negative.
        if (size == kSizeToEndOfFile && type == kChunkData)
            size = available;
        // Comparing with what is left, instead of adding size to body, keeps a huge size from
        // overflowing. Later offsets therefore stay within the file size.
        if (size < 0 || size > available)
            return Fail(kAudioFileInvalidFileErr, "chunk size runs past the end of the file");
        if (!mHasDescription && type != kChunkDescription)
            return Fail(kAudioFileInvalidFileErr, "the format chunk must come first");

        OSStatus status = kAudioNoErr;
        if (type == kChunkDescription) {
            if (mHasDescription)
                return Fail(kAudioFileInvalidFileErr, "a second format chunk");
            status = ReadDescription(body, size);
        } else if (type == kChunkData) {
            if (mHasData || size < kEditCountSize)
                return Fail(kAudioFileInvalidFileErr, "damaged or repeated data chunk");
            mHasData = true;
            // Packets begin after the edit count: a chunk of 404 bytes holds 400 bytes of audio. A
            // size of exactly 4 is accepted and gives zero packets.
            mDataOffset = body + kEditCountSize;
            mDataSize = size - kEditCountSize;
        } else if (type == kChunkPacketTable) {
            status = ReadPacketTableChunk(body, size);
        } else if (type == kChunkMagicCookie) {
            if (size > kMaxMagicCookieSize)
                return Fail(kAudioFileInvalidFileErr, "magic cookie too large");
            mMagicCookie.resize(size_t(size));
            if (size > 0 && !ReadAt(body, mMagicCookie.data(), mMagicCookie.size()))
                return Fail(kAudioFileInvalidFileErr, "cannot read the magic cookie");
        }
        if (status != kAudioNoErr)
            return status;
        // Chunks of other types reach this point untouched and are stepped over by their size.
        offset = body + size;
    }
    if (!mHasDescription)
        return Fail(kAudioFileInvalidFileErr, "no format chunk");
    if (!mHasData)
        return Fail(kAudioFileInvalidFileErr, "no data chunk");
    return kAudioNoErr;
}

// Translates the container's big-endian description into the layer's own format. mFormat and
// mHasDescription are set only after the checks pass, and CheckConsistency later divides by the
// packet size accepted here.
OSStatus CafFile::ReadDescription(int64_t offset, int64_t size)
{
    uint8_t bytes[kDescriptionSize];
    if (size < kDescriptionSize || !ReadAt(offset, bytes, sizeof bytes))
        return Fail(kAudioFileInvalidFileErr, "format chunk too short");
    AudioStreamBasicDescription format;
    format.mSampleRate = ReadBigEndianDouble(bytes);
    format.mFormatID = ReadBigEndian32(bytes + 8);
    uint32_t cafFlags = ReadBigEndian32(bytes + 12);
    format.mBytesPerPacket = ReadBigEndian32(bytes + 16);
    format.mFramesPerPacket = ReadBigEndian32(bytes + 20);
    format.mChannelsPerFrame = ReadBigEndian32(bytes + 24);
    format.mBitsPerChannel = ReadBigEndian32(bytes + 28);

    // NaN would pass both range comparisons, so the finite test is needed as well.
    if (!std::isfinite(format.mSampleRate) || format.mSampleRate < 1.0 || format.mSampleRate > 1e6)
        return Fail(kAudioFileInvalidFileErr, "bad sample rate");
    if (format.mChannelsPerFrame == 0 || format.mChannelsPerFrame > kMaxChannels)
        return Fail(kAudioFileUnsupportedFormatErr, "unsupported channel count");
    if (!format.HasFixedPackets())
        return Fail(kAudioFileUnsupportedFormatErr, "variable-size packets are not supported");
    if (format.mFormatID != kAudioFormatLinearPCM)
        return Fail(kAudioFileUnsupportedFormatErr, "only linear PCM is supported");

    bool isFloat = (cafFlags & kCafLinearPcmIsFloat) != 0;
    if (!IsValidPcmSampleSize(format.mBitsPerChannel, isFloat))
        return Fail(kAudioFileUnsupportedFormatErr, "unsupported sample size");
    // Samples must be tightly packed: 16-bit stereo takes 2 * (16 / 8) = 4 bytes a frame, and
    // 24-bit samples take 3 bytes each. The limits on channels and bits keep this product at 64 or
    // less.
    uint32_t frameBytes = format.mChannelsPerFrame * (format.mBitsPerChannel / 8);
    if (format.mFramesPerPacket != 1 || format.mBytesPerPacket != frameBytes)
        return Fail(kAudioFileInvalidFileErr, "packet size does not match the sample layout");
    format.mBytesPerFrame = frameBytes;
    format.mFormatFlags = kAudioFormatFlagIsPacked |
                          (isFloat ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger);
    // The container flags little-endian samples while the layer flags big-endian ones, so the bit
    // is inverted. Single-byte samples have no order and get no flag.
    if (!(cafFlags & kCafLinearPcmIsLittleEndian) && format.mBitsPerChannel > 8)
        format.mFormatFlags |= kAudioFormatFlagIsBigEndian;
    mFormat = format;
    mHasDescription = true;
    return kAudioNoErr;
}

// Reads only the fixed header of the table. Packet sizes that might follow are not needed, because
// packets here are all the same size.
OSStatus CafFile::ReadPacketTableChunk(int64_t offset, int64_t size)
{
    uint8_t bytes[kPacketTableHeaderSize];
    if (mHasPacketTable || size < kPacketTableHeaderSize || !ReadAt(offset, bytes, sizeof bytes))
        return Fail(kAudioFileInvalidFileErr, "damaged or repeated packet table");
    mPacketTablePackets = int64_t(ReadBigEndian64(bytes));
    mPacketTable.mNumberValidFrames = int64_t(ReadBigEndian64(bytes + 8));
    mPacketTable.mPrimingFrames = int32_t(ReadBigEndian32(bytes + 16));
    mPacketTable.mRemainderFrames = int32_t(ReadBigEndian32(bytes + 20));
    if (mPacketTablePackets < 0 || mPacketTable.mNumberValidFrames < 0 ||
        mPacketTable.mPrimingFrames < 0 || mPacketTable.mRemainderFrames < 0)
        return Fail(kAudioFileInvalidFileErr, "negative counts in the packet table");
    mHasPacketTable = true;
    return kAudioNoErr;
}

// Runs after the chunk walk because the packet table may come before or after the data, and the
// two can be compared only once both are known.
OSStatus CafFile::CheckConsistency()
{
    if (mDataSize % mFormat.mBytesPerPacket != 0)
        return Fail(kAudioFileInvalidFileErr, "data chunk ends inside a packet");
    mPacketCount = mDataSize / mFormat.mBytesPerPacket;
    if (mHasPacketTable) {
        // A table written for fixed-size packets counts them all or says 0.
        if (mPacketTablePackets != 0 && mPacketTablePackets != mPacketCount)
            return Fail(kAudioFileInvalidFileErr, "packet table disagrees with the data size");
        int64_t frames = mPacketCount * int64_t(mFormat.mFramesPerPacket);
        // Widening to 64 bits first keeps the sum of two large 32-bit counts from overflowing.
        int64_t trimmed = int64_t(mPacketTable.mPrimingFrames) + mPacketTable.mRemainderFrames;
        // With 100 frames, 10 priming and 5 remainder, up to 85 valid frames are accepted; a
        // smaller count passes too. Subtracting avoids overflow from a huge valid count.
        if (trimmed > frames || mPacketTable.mNumberValidFrames > frames - trimmed)
            return Fail(kAudioFileInvalidFileErr, "packet table trims more frames than there are");
    }
    return kAudioNoErr;
}

OSStatus CafFile::ReadPackets(int64_t startPacket, uint32_t* ioNumPackets, void* out,
                              uint32_t* outNumBytes) const
{
    // The request is saved and both outputs zeroed first, so each early return reports nothing
    // read.
    uint32_t wanted = *ioNumPackets;
    *ioNumPackets = 0;
    *outNumBytes = 0;
    if (mFd < 0)
        return kAudioUninitializedErr;
    if (startPacket < 0)
        return kAudioParamErr;
    if (startPacket >= mPacketCount)
        return kAudioNoErr;
    // Asking for 64 packets from packet 90 of 100 gives 10, or 40 bytes at 4 bytes a packet.
    int64_t count = std::min<int64_t>(wanted, mPacketCount - startPacket);
    int64_t bytes = count * mFormat.mBytesPerPacket;
    // The byte count is returned in 32 bits, so a larger read is refused, not shortened.
    if (bytes > UINT32_MAX)
        return kAudioParamErr;
    if (!ReadAt(mDataOffset + startPacket * mFormat.mBytesPerPacket, out, size_t(bytes)))
        return kAudioFileInvalidFileErr;
    *ioNumPackets = uint32_t(count);
    *outNumBytes = uint32_t(bytes);
    return kAudioNoErr;
}

} // namespace Nuzo
