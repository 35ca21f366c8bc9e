#include "NuzoAppFramework/audio/CoreAudioSoundBuffer.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/audio/AudioBufferHelpers.h"
#include "AudioFakery/CafFile.h"

#include <cstdint>

namespace Nuzo {

CoreAudioSoundBuffer::~CoreAudioSoundBuffer()
{
    Clear();
}

void CoreAudioSoundBuffer::Clear()
{
    DeallocateAudioBuffer(mBuffers);
    mBuffers = nullptr;
    mFileName.clear();
    mFormat = {};
}

uint32_t CoreAudioSoundBuffer::PacketCount() const
{
    if (!mBuffers || mFormat.mBytesPerPacket == 0)
        return 0;
    return mBuffers->mBuffers[0].mDataByteSize / mFormat.mBytesPerPacket;
}

bool CoreAudioSoundBuffer::AllocateWithPacketCount(uint32_t packets)
{
    bool nonInterleaved = (mFormat.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0;
    uint64_t bytes = uint64_t(packets) * mFormat.mBytesPerPacket;
    if (bytes > UINT32_MAX)
        return false;
    mBuffers = nonInterleaved ? AllocateAudioBuffer(mFormat.mChannelsPerFrame, 1, uint32_t(bytes))
                              : AllocateAudioBuffer(1, mFormat.mChannelsPerFrame, uint32_t(bytes));
    return mBuffers != nullptr;
}

bool CoreAudioSoundBuffer::Load(const std::string& fileName)
{
    Clear();
    CafFile file;
    if (file.Open(fileName) != kAudioNoErr) {
        NuzoCommon::PrintDiagnostic("Cannot load sound: %s\n", file.ErrorText().c_str());
        return false;
    }
    mFormat = file.Format();
    // The reader refuses files the slot could not hold: fixed packets only,
    // and a non-interleaved layout never comes from this container.
    // The file's size was held to the sounds' limit as it opened, so what
    // fails here is memory, not the size rule.
    if (file.PacketCount() > UINT32_MAX || !AllocateWithPacketCount(uint32_t(file.PacketCount()))) {
        NuzoCommon::PrintDiagnostic("Cannot load sound: %s: no memory for %llu packets\n", fileName.c_str(),
                                    static_cast<unsigned long long>(file.PacketCount()));
        Clear();
        return false;
    }
    uint32_t packets = uint32_t(file.PacketCount());
    uint32_t read = packets;
    uint32_t bytes = 0;
    OSStatus status = file.ReadPackets(0, &read, mBuffers->mBuffers[0].mData, &bytes);
    if (status != kAudioNoErr || read != packets || bytes != mBuffers->mBuffers[0].mDataByteSize) {
        NuzoCommon::PrintDiagnostic("Cannot load sound: %s read %u of %u packets\n", fileName.c_str(), read, packets);
        Clear();
        return false;
    }
    mFileName = fileName;
    return true;
}

} // namespace Nuzo
