/*
 * Keeps one process-wide record of the audio session: whether it is initialized, whether it is
 * active, and its category. AudioSessionInitialize has to come first, since activation and both
 * property calls fail until its flag is set, while AudioSessionIsActive answers at any time. Each
 * field is a separate atomic, so threads may call in without a lock.
 */
#include "AudioFakery/AudioSession.h"

#include <atomic>
#include <cstring>

namespace Nuzo {

namespace {

// The session is process-wide by nature, like the one it stands in for.
struct SessionState {
    std::atomic<bool> initialized{false};
    std::atomic<bool> active{false};
    std::atomic<uint32_t> category{kAudioSessionCategory_SoloAmbientSound};
};

SessionState& Session()
{
    // A function-local static is built on the first call, so even code running during static
    // initialization finds it ready.
    static SessionState state;
    return state;
}

} // namespace

OSStatus AudioSessionInitialize(void*)
{
    Session().initialized = true;
    return kAudioNoErr;
}

OSStatus AudioSessionSetActive(bool active)
{
    if (!Session().initialized)
        return kAudioSessionNotInitialized;
    Session().active = active;
    return kAudioNoErr;
}

bool AudioSessionIsActive()
{
    return Session().active;
}

OSStatus AudioSessionSetProperty(uint32_t property, uint32_t size, const void* data)
{
    if (!Session().initialized)
        return kAudioSessionNotInitialized;
    if (property != kAudioSessionProperty_AudioCategory)
        return kAudioSessionUnsupportedProperty;
    if (size != sizeof(uint32_t) || data == nullptr)
        return kAudioSessionBadPropertySize;
    // memcpy lets the caller's pointer have any alignment.
    uint32_t category;
    std::memcpy(&category, data, sizeof category);
    Session().category = category;
    return kAudioNoErr;
}

OSStatus AudioSessionGetProperty(uint32_t property, uint32_t* ioSize, void* data)
{
    if (!Session().initialized)
        return kAudioSessionNotInitialized;
    // The size is checked before the property, so an unknown property with a wrong size reports
    // the size error.
    if (ioSize == nullptr || *ioSize != sizeof(uint32_t) || data == nullptr)
        return kAudioSessionBadPropertySize;
    uint32_t value;
    if (property == kAudioSessionProperty_AudioCategory)
        value = Session().category;
    else if (property == kAudioSessionProperty_OtherAudioIsPlaying)
        value = 0;
    else
        return kAudioSessionUnsupportedProperty;
    std::memcpy(data, &value, sizeof value);
    return kAudioNoErr;
}

} // namespace Nuzo
