#pragma once
// Buffer-list helpers shared by the sound slots and their instances.

#include "AudioFakery/AudioTypes.h"

namespace Nuzo {

// Points each destination buffer at `count` packets of the matching source
// buffer from `first` on; nothing is copied.
void ReferenceAudioPackets(AudioBufferList* destination, const AudioBufferList* source, uint32_t first,
                           uint32_t count, uint32_t bytesPerPacket);
// Zeroes `count` packets from `first` on in every buffer of the list.
void ClearAudioPackets(AudioBufferList* list, uint32_t first, uint32_t count, uint32_t bytesPerPacket);
// A list of `buffers` buffers of `bytes` zeroed bytes each; null when out of memory.
AudioBufferList* AllocateAudioBuffer(uint32_t buffers, uint32_t channelsPerBuffer, uint32_t bytes);
// Frees each buffer's data, then the list.
void DeallocateAudioBuffer(AudioBufferList* list);

} // namespace Nuzo
