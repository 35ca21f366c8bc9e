#pragma once
// The platform's sound output as the audio layer needs it: one stream of
// interleaved float stereo frames that the platform's audio thread pulls
// through a render callback. A platform layer implements it and installs it
// with SetAudioOutputPort for as long as it lives; the process's default
// output device (AudioOutputDevice::Default) plays through the installed
// port. With none installed there is no sound output, as on a machine
// without a sound device.

#include <cstdint>

namespace Nuzo {

struct AudioOutputFormat {
    double sampleRate = 44100.0;
    // What one callback should ask for; the platform may ask for more or less.
    uint32_t framesPerCallback = 1024;
};

class AudioOutputPort {
public:
    // Writes `frames` interleaved stereo float frames to out. Audio thread.
    using RenderCallback = void (*)(void* context, float* out, uint32_t frames);

    virtual ~AudioOutputPort() = default;

    // Starts the stream; the callback runs until Close. False when the
    // platform has no output to give.
    virtual bool Open(const AudioOutputFormat& format, RenderCallback callback, void* context) = 0;
    // While locked, no callback runs. Nestable; never from the callback.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Stops the stream; once it returns, no callback runs.
    virtual void Close() = 0;
};

// Installs the port the default output plays through (null uninstalls).
// Uninstalling closes the output if it runs on the port. Call on the main
// thread, with no audio call in flight.
void SetAudioOutputPort(AudioOutputPort* port);
AudioOutputPort* GetAudioOutputPort();

} // namespace Nuzo
