#pragma once
// The process's audio session: whether this application's sound is active
// and which category of sound it makes. A desktop has no session manager
// that arbitrates between applications, so the session only records what
// the application asked for; other audio is never reported as playing.

#include "AudioFakery/AudioTypes.h"

#include <cstdint>

namespace Nuzo {

constexpr uint32_t kAudioSessionProperty_AudioCategory = FourCharCode("acat");
constexpr uint32_t kAudioSessionProperty_OtherAudioIsPlaying = FourCharCode("othr");
constexpr uint32_t kAudioSessionCategory_MediaPlayback = FourCharCode("medi");
constexpr uint32_t kAudioSessionCategory_SoloAmbientSound = FourCharCode("solo");
constexpr uint32_t kAudioSessionCategory_UserInterfaceSoundEffects = FourCharCode("uifx");

constexpr OSStatus kAudioSessionNotInitialized = FourCharCode("!ini");
constexpr OSStatus kAudioSessionBadPropertySize = FourCharCode("!siz");
constexpr OSStatus kAudioSessionUnsupportedProperty = FourCharCode("pty?");

// Later calls after the first succeed and change nothing.
OSStatus AudioSessionInitialize(void* userData);
OSStatus AudioSessionSetActive(bool active);
OSStatus AudioSessionSetProperty(uint32_t property, uint32_t size, const void* data);
OSStatus AudioSessionGetProperty(uint32_t property, uint32_t* ioSize, void* data);
bool AudioSessionIsActive();

} // namespace Nuzo
