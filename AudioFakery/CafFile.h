#pragma once
// Reader for Core Audio Format (".caf") files: the file header, then the
// "desc" (stream format), "data" (the audio), "pakt" (packet table: priming
// and remainder frames) and "kuki" (magic cookie) chunks; other chunks are
// skipped. Linear PCM in every sample size and byte order the container
// allows is read; formats with variable-size packets are refused. A file is
// checked as a whole when it is opened, so a damaged one never gets as far as
// a read.
//
// Reads are positional (pread), so one thread may read packets while
// another asks for the format.

#include "AudioFakery/AudioTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

struct CafPacketTable {
    int64_t mNumberValidFrames = 0;
    int32_t mPrimingFrames = 0;
    int32_t mRemainderFrames = 0;
};

class CafFile {
public:
    CafFile() = default;
    ~CafFile();
    CafFile(const CafFile&) = delete;
    CafFile& operator=(const CafFile&) = delete;

    // Opens and checks a file. On failure the reader stays closed and
    // ErrorText() says what was wrong.
    OSStatus Open(const std::string& path);
    // The same on an open descriptor, which the reader duplicates.
    OSStatus OpenDescriptor(int fd);
    void Close();
    bool IsOpen() const { return mFd >= 0; }

    const AudioStreamBasicDescription& Format() const { return mFormat; }
    int64_t PacketCount() const { return mPacketCount; }
    uint32_t PacketSizeUpperBound() const { return mFormat.mBytesPerPacket; }
    const std::vector<uint8_t>& MagicCookie() const { return mMagicCookie; }
    bool HasPacketTable() const { return mHasPacketTable; }
    const CafPacketTable& PacketTable() const { return mPacketTable; }
    const std::string& ErrorText() const { return mErrorText; }

    // Reads up to *ioNumPackets packets from startPacket into out, which must
    // hold that many packets. On return *ioNumPackets and *outNumBytes tell
    // what was read; reading at or past the end gives 0 packets and success.
    OSStatus ReadPackets(int64_t startPacket, uint32_t* ioNumPackets, void* out,
                         uint32_t* outNumBytes) const;

private:
    OSStatus ReadChunks();
    OSStatus ReadDescription(int64_t offset, int64_t size);
    OSStatus ReadPacketTableChunk(int64_t offset, int64_t size);
    OSStatus CheckConsistency();
    bool ReadAt(int64_t offset, void* out, size_t size) const;
    OSStatus Fail(OSStatus status, const std::string& text);

    int mFd = -1;
    int64_t mFileSize = 0;
    AudioStreamBasicDescription mFormat;
    bool mHasDescription = false;
    bool mHasData = false;
    int64_t mDataOffset = 0;
    int64_t mDataSize = 0;
    int64_t mPacketCount = 0;
    bool mHasPacketTable = false;
    int64_t mPacketTablePackets = 0;
    CafPacketTable mPacketTable;
    std::vector<uint8_t> mMagicCookie;
    std::string mErrorText;
};

} // namespace Nuzo
