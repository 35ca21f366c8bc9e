#pragma once
// The 32-bus mixer that sounds play through. Each bus pulls float stereo
// frames from its render callback, resamples them by its playback rate and
// adds them to the mix with its gain (decibels) and azimuth (a stereo
// balance, see AzimuthPan.h).
//
// Threads: Render runs on the output's render thread. Bus parameters are
// atomic and may be set from any thread. Render callbacks are connected and
// detached on the render thread between cycles, or by another thread while
// the output's render is excluded (AudioOutputUnit::RenderExclusion).

#include "AudioFakery/AudioTypes.h"
#include "AudioFakery/FrameResampler.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Nuzo {

constexpr uint32_t k3DMixerParam_Azimuth = 0;
constexpr uint32_t k3DMixerParam_Gain = 3;
constexpr uint32_t k3DMixerParam_PlaybackRate = 4;

class MixerUnit {
public:
    static constexpr uint32_t kMaxBuses = 64;
    // A gain at or below this is silence.
    static constexpr float kSilentGainDb = -120.0f;

    MixerUnit();
    ~MixerUnit();
    MixerUnit(const MixerUnit&) = delete;
    MixerUnit& operator=(const MixerUnit&) = delete;

    OSStatus SetBusCount(uint32_t count);
    uint32_t BusCount() const { return mBusCount; }
    // Allocates every buffer the render path needs.
    OSStatus Initialize(double sampleRate, uint32_t maxFramesPerRender);
    void Uninitialize();
    bool IsInitialized() const { return mInitialized; }

    // The input format of a bus: float stereo at the output's rate.
    OSStatus GetInputFormat(uint32_t bus, AudioStreamBasicDescription* format) const;
    // A null callback detaches the bus.
    OSStatus SetRenderCallback(uint32_t bus, AURenderCallback callback, void* context);
    bool IsConnected(uint32_t bus) const;
    OSStatus SetParameter(uint32_t parameter, uint32_t bus, float value);
    OSStatus GetParameter(uint32_t parameter, uint32_t bus, float* value) const;

    // Writes the mix of every connected bus to out (interleaved stereo).
    void Render(float* out, uint32_t frames);

private:
    struct Bus;
    bool PullFrame(Bus& bus, uint32_t index, StereoFrame& frame);
    void MixBus(Bus& bus, uint32_t index, float* out, uint32_t frames);

    uint32_t mBusCount = 0;
    double mSampleRate = 0.0;
    uint32_t mMaxFrames = 0;
    bool mInitialized = false;
    std::vector<std::unique_ptr<Bus>> mBuses;
    std::vector<float> mBusMix;
};

} // namespace Nuzo
