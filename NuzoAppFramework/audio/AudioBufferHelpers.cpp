/*
 * Builds, windows, clears and frees lists of audio buffers. Allocation and deallocation form a
 * pair, while a list filled by referencing borrows the source's sample memory and must neither
 * outlive it nor be passed to the deallocator. Packet positions become byte offsets through
 * bytesPerPacket, and no function checks a range against a buffer's size, so callers must keep
 * first plus count inside it.
 */
#include "NuzoAppFramework/audio/AudioBufferHelpers.h"

#include <cstdlib>
#include <cstring>

namespace Nuzo {

void ReferenceAudioPackets(AudioBufferList* destination, const AudioBufferList* source, uint32_t first,
                           uint32_t count, uint32_t bytesPerPacket)
{
    destination->mNumberBuffers = source->mNumberBuffers;
    for (uint32_t i = 0; i < source->mNumberBuffers; ++i) {
        destination->mBuffers[i].mNumberChannels = source->mBuffers[i].mNumberChannels;
        destination->mBuffers[i].mDataByteSize = count * bytesPerPacket;
        // With first 100 and 4 bytes per packet the view starts 400 bytes in; size_t keeps a large
        // offset from wrapping at 32 bits.
        destination->mBuffers[i].mData =
            static_cast<uint8_t*>(source->mBuffers[i].mData) + size_t(first) * bytesPerPacket;
    }
}

void ClearAudioPackets(AudioBufferList* list, uint32_t first, uint32_t count, uint32_t bytesPerPacket)
{
    for (uint32_t i = 0; i < list->mNumberBuffers; ++i)
        std::memset(static_cast<uint8_t*>(list->mBuffers[i].mData) + size_t(first) * bytesPerPacket, 0,
                    size_t(count) * bytesPerPacket);
}

AudioBufferList* AllocateAudioBuffer(uint32_t buffers, uint32_t channelsPerBuffer, uint32_t bytes)
{
    if (buffers == 0 || buffers > AudioBufferList::kMaxBuffers)
        return nullptr;
    auto* list = static_cast<AudioBufferList*>(std::calloc(1, sizeof(AudioBufferList)));
    if (!list)
        return nullptr;
    list->mNumberBuffers = buffers;
    // A size of zero still allocates one byte, since calloc may return null for zero and that
    // would look like a failure.
    for (uint32_t i = 0; i < buffers; ++i) {
        // calloc: a sound read only in part never plays what was in memory before.
        void* data = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (!data) {
            // The list came zeroed, so buffers not reached yet hold null, which free ignores.
            DeallocateAudioBuffer(list);
            return nullptr;
        }
        list->mBuffers[i].mNumberChannels = channelsPerBuffer;
        list->mBuffers[i].mDataByteSize = bytes;
        list->mBuffers[i].mData = data;
    }
    return list;
}

void DeallocateAudioBuffer(AudioBufferList* list)
{
    if (!list)
        return;
    for (uint32_t i = 0; i < list->mNumberBuffers; ++i)
        std::free(list->mBuffers[i].mData);
    std::free(list);
}

} // namespace Nuzo
