/*
 * Connects the mixer to a selectable output port. SelectPort only stores the choice; OpenOutput
 * opens it, and the port then calls Render for samples. mOpenMutex serialises selecting, opening
 * and closing, while mOpenPort is atomic so that LockRender and UnlockRender can read it without
 * that mutex.
 */
#include "AudioFakery/PortAudioOutputDevice.h"

namespace Nuzo {

PortAudioOutputDevice::~PortAudioOutputDevice()
{
    std::lock_guard<std::mutex> guard(mOpenMutex);
    CloseLocked();
}

void PortAudioOutputDevice::SelectPort(AudioOutputPort* port)
{
    std::lock_guard<std::mutex> guard(mOpenMutex);
    // Selecting the port already open leaves it running. A different one closes the old port and
    // stays closed until OpenOutput is called.
    if (mOpenPort != port)
        CloseLocked();
    mSelectedPort = port;
}

void PortAudioOutputDevice::CloseLocked()
{
    // The exchange empties mOpenPort first, so a repeated call finds null and does nothing.
    if (AudioOutputPort* port = mOpenPort.exchange(nullptr))
        port->Close();
}

OSStatus PortAudioOutputDevice::OpenOutput()
{
    std::lock_guard<std::mutex> guard(mOpenMutex);
    if (mOpenPort != nullptr)
        return kAudioNoErr;
    // The caller reports the failure with its own status check.
    if (mSelectedPort == nullptr)
        return kAudioDeviceUnavailableErr;
    AudioOutputFormat format;
    format.sampleRate = kSampleRate;
    format.framesPerCallback = kFramesPerCallback;
    if (!mSelectedPort->Open(format, &PortAudioOutputDevice::Render, this))
        return kAudioDeviceUnavailableErr;
    // Stored only after Open succeeds, so a failed attempt can be repeated.
    mOpenPort = mSelectedPort;
    return kAudioNoErr;
}

void PortAudioOutputDevice::LockRender()
{
    if (AudioOutputPort* port = mOpenPort.load())
        port->Lock();
}

void PortAudioOutputDevice::UnlockRender()
{
    if (AudioOutputPort* port = mOpenPort.load())
        port->Unlock();
}

void PortAudioOutputDevice::Render(void* context, float* out, uint32_t frames)
{
    auto* device = static_cast<PortAudioOutputDevice*>(context);
    // Render in slices no source has to be ready for more than.
    while (frames > 0) {
        uint32_t slice = frames < kFramesPerCallback ? frames : kFramesPerCallback;
        device->MixSources(out, slice);
        out += 2 * slice;
        frames -= slice;
    }
}

namespace {

PortAudioOutputDevice& DefaultPortDevice()
{
    // Built on first use, so the functions below share one device whichever is called first.
    static PortAudioOutputDevice device;
    return device;
}

} // namespace

AudioOutputDevice& AudioOutputDevice::Default()
{
    return DefaultPortDevice();
}

void SetAudioOutputPort(AudioOutputPort* port)
{
    DefaultPortDevice().SelectPort(port);
}

AudioOutputPort* GetAudioOutputPort()
{
    return DefaultPortDevice().SelectedPort();
}

} // namespace Nuzo
