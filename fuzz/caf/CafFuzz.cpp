// Feeds arbitrary bytes to the CAF reader as a file, and reads and decodes
// whatever it accepts. A crash, overflow or leak is a finding.

#include "AudioFakery/CafFile.h"
#include "AudioFakery/PcmFrameReader.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int fd = memfd_create("caf", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    // A short write is treated like a failed one, because the reader would otherwise be tested on
    // a truncated input.
    if (size > 0 && write(fd, data, size) != ssize_t(size)) {
        close(fd);
        return 0;
    }
    Nuzo::CafFile file;
    if (file.OpenDescriptor(fd) == Nuzo::kAudioNoErr) {
        const auto& format = file.Format();
        Nuzo::PcmFrameReader reader;
        bool decodable = reader.Configure(format);
        // Holds one batch of 64 packets, the most a single ReadPackets call asks for: at 4 bytes
        // per packet that is 256 bytes. The 64 here, in count and in the loop step must change
        // together.
        std::vector<uint8_t> packets(64 * size_t(format.mBytesPerPacket));
        // The cap of 4096 packets keeps a huge claimed packet count from stalling a run: at most
        // 64 batches are read.
        for (int64_t first = 0; first < file.PacketCount() && first < 4096; first += 64) {
            uint32_t count = 64, bytes = 0;
            if (file.ReadPackets(first, &count, packets.data(), &bytes) != Nuzo::kAudioNoErr)
                break;
            // Packets are still read when the format can't be decoded, so the file reader is
            // exercised either way.
            if (!decodable)
                continue;
            Nuzo::AudioBufferList list;
            list.mNumberBuffers = 1;
            list.mBuffers[0].mData = packets.data();
            list.mBuffers[0].mDataByteSize = bytes;
            for (uint32_t i = 0; i < count; ++i)
                (void)reader.Read(list, i);
        }
    }
    close(fd);
    return 0;
}
