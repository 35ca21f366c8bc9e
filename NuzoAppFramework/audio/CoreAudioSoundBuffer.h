#pragma once
// One sound slot: a sound file held whole in memory in its own data format.

#include "AudioFakery/AudioTypes.h"

#include <string>

namespace Nuzo {

class CoreAudioSoundBuffer {
public:
    CoreAudioSoundBuffer() = default;
    ~CoreAudioSoundBuffer();
    CoreAudioSoundBuffer(const CoreAudioSoundBuffer&) = delete;
    CoreAudioSoundBuffer& operator=(const CoreAudioSoundBuffer&) = delete;

    // Reads a whole ".caf" file into the slot. On any failure the slot is
    // left empty, as if never loaded, and the reason is printed.
    bool Load(const std::string& fileName);
    // Frees the data and forgets the file name.
    void Clear();

    bool HasData() const { return mBuffers != nullptr; }
    uint32_t PacketCount() const;
    const AudioStreamBasicDescription& Format() const { return mFormat; }
    const AudioBufferList* Buffers() const { return mBuffers; }
    const std::string& FileName() const { return mFileName; }

    double mBaseVolume = 1.0;
    int32_t mBasePan = 0;

private:
    bool AllocateWithPacketCount(uint32_t packets);

    std::string mFileName;
    AudioStreamBasicDescription mFormat;
    AudioBufferList* mBuffers = nullptr;
};

} // namespace Nuzo
