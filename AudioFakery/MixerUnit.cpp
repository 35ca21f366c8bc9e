/*
 * Sums the connected buses into one stereo output. Render cuts the request into slices, MixBus
 * resamples one bus at a time into the shared mBusMix and adds it with its gains, and PullFrame
 * refills the bus's own buffer from its callback. SetBusCount must come before Initialize, which
 * sizes mBusMix; until then Render writes silence.
 */
#include "AudioFakery/MixerUnit.h"

#include "AudioFakery/AzimuthPan.h"

#include <cmath>
#include <cstring>

namespace Nuzo {

namespace {
// Frames asked of a bus's callback at a time. The playback rate may need
// more or fewer than the cycle's frame count, so the bus keeps what is left.
constexpr uint32_t kPullFrames = 512;
constexpr float kMaxPlaybackRate = 4.0f;
constexpr float kMinPlaybackRate = 0.25f;
} // namespace

// The parameters are atomic because they may change during a render. The callback, its context and
// the pull state are plain, so they need the render excluded.
struct MixerUnit::Bus {
    AURenderCallback callback = nullptr;
    void* context = nullptr;
    std::atomic<float> gainDb{0.0f};
    std::atomic<float> azimuth{0.0f};
    std::atomic<float> playbackRate{1.0f};
    FrameResampler resampler;
    std::vector<float> pulled = std::vector<float>(2 * kPullFrames);
    uint32_t pulledFrames = 0;
    // The next unread frame; once it reaches pulledFrames the buffer is used up and PullFrame asks
    // for more.
    uint32_t pulledIndex = 0;
};

MixerUnit::MixerUnit() = default;
MixerUnit::~MixerUnit() = default;

OSStatus MixerUnit::SetBusCount(uint32_t count)
{
    // Refused while initialised, because a new count discards every bus with its callback and
    // parameters.
    if (mInitialized || count == 0 || count > kMaxBuses)
        return kAudioParamErr;
    mBusCount = count;
    mBuses.clear();
    for (uint32_t i = 0; i < count; ++i)
        mBuses.push_back(std::make_unique<Bus>());
    return kAudioNoErr;
}

OSStatus MixerUnit::Initialize(double sampleRate, uint32_t maxFramesPerRender)
{
    if (mBusCount == 0 || sampleRate <= 0.0 || maxFramesPerRender == 0)
        return kAudioParamErr;
    mSampleRate = sampleRate;
    mMaxFrames = maxFramesPerRender;
    mBusMix.assign(2 * size_t(maxFramesPerRender), 0.0f);
    mInitialized = true;
    return kAudioNoErr;
}

void MixerUnit::Uninitialize()
{
    mInitialized = false;
}

OSStatus MixerUnit::GetInputFormat(uint32_t bus, AudioStreamBasicDescription* format) const
{
    if (bus >= mBusCount || !mInitialized)
        return kAudioParamErr;
    *format = MakeFloatStereoFormat(mSampleRate);
    return kAudioNoErr;
}

OSStatus MixerUnit::SetRenderCallback(uint32_t bus, AURenderCallback callback, void* context)
{
    if (bus >= mBusCount)
        return kAudioParamErr;
    Bus& target = *mBuses[bus];
    target.callback = callback;
    target.context = context;
    // A new connection starts clean: nothing left over from the last sound.
    target.resampler.Reset();
    // Equal counters mean an empty buffer, so the first frame wanted calls the new callback.
    target.pulledFrames = target.pulledIndex = 0;
    return kAudioNoErr;
}

bool MixerUnit::IsConnected(uint32_t bus) const
{
    return bus < mBusCount && mBuses[bus]->callback != nullptr;
}

OSStatus MixerUnit::SetParameter(uint32_t parameter, uint32_t bus, float value)
{
    // NaN has to be caught here: both range comparisons for the playback rate would be false for
    // it and let it through.
    if (bus >= mBusCount || !std::isfinite(value))
        return kAudioParamErr;
    Bus& target = *mBuses[bus];
    switch (parameter) {
    case k3DMixerParam_Gain: target.gainDb.store(value); return kAudioNoErr;
    case k3DMixerParam_Azimuth: target.azimuth.store(value); return kAudioNoErr;
    case k3DMixerParam_PlaybackRate:
        // A rate out of range is refused, not clamped, and the old one stays. At 4 a bus uses four
        // input frames per output frame.
        if (value < kMinPlaybackRate || value > kMaxPlaybackRate)
            return kAudioParamErr;
        target.playbackRate.store(value);
        return kAudioNoErr;
    default: return kAudioParamErr;
    }
}

OSStatus MixerUnit::GetParameter(uint32_t parameter, uint32_t bus, float* value) const
{
    if (bus >= mBusCount)
        return kAudioParamErr;
    const Bus& target = *mBuses[bus];
    switch (parameter) {
    case k3DMixerParam_Gain: *value = target.gainDb.load(); return kAudioNoErr;
    case k3DMixerParam_Azimuth: *value = target.azimuth.load(); return kAudioNoErr;
    case k3DMixerParam_PlaybackRate: *value = target.playbackRate.load(); return kAudioNoErr;
    default: return kAudioParamErr;
    }
}

bool MixerUnit::PullFrame(Bus& bus, uint32_t index, StereoFrame& frame)
{
    // At a rate of 1.5, the first 512 output frames need 768 input frames: two pulls bring 1024,
    // and the other 256 wait for the next slice.
    if (bus.pulledIndex >= bus.pulledFrames) {
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = 2;
        // Eight bytes per frame: two 4-byte floats.
        list.mBuffers[0].mDataByteSize = kPullFrames * 8;
        list.mBuffers[0].mData = bus.pulled.data();
        uint32_t flags = 0;
        // A failed callback yields a full block of silence, so the bus stays connected and is
        // asked again after 512 frames.
        if (bus.callback(bus.context, &flags, index, kPullFrames, &list) != kAudioNoErr)
            std::memset(bus.pulled.data(), 0, kPullFrames * 8);
        bus.pulledFrames = kPullFrames;
        bus.pulledIndex = 0;
    }
    frame.left = bus.pulled[2 * bus.pulledIndex];
    frame.right = bus.pulled[2 * bus.pulledIndex + 1];
    ++bus.pulledIndex;
    // Input never runs dry, so Produce fills the whole slice.
    return true;
}

void MixerUnit::MixBus(Bus& bus, uint32_t index, float* out, uint32_t frames)
{
    bus.resampler.SetStep(bus.playbackRate.load());
    auto fetch = [&](StereoFrame& frame) { return PullFrame(bus, index, frame); };
    uint32_t produced = bus.resampler.Produce(mBusMix.data(), frames, fetch);
    float gainDb = bus.gainDb.load();
    // Decibels to a linear factor: 0 dB gives 1 and -20 dB gives 0.1. At the floor the factor is
    // exactly zero.
    float gain = gainDb <= kSilentGainDb ? 0.0f : std::pow(10.0f, gainDb / 20.0f);
    StereoGains sides = StereoGainsForAzimuth(bus.azimuth.load());
    float left = gain * sides.left;
    float right = gain * sides.right;
    for (uint32_t i = 0; i < produced; ++i) {
        out[2 * i] += mBusMix[2 * i] * left;
        out[2 * i + 1] += mBusMix[2 * i + 1] * right;
    }
}

void MixerUnit::Render(float* out, uint32_t frames)
{
    // MixBus adds to the output, so it must start at zero. Clearing comes before the check so that
    // an uninitialised mixer gives silence, not leftover data.
    std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
    if (!mInitialized)
        return;
    while (frames > 0) {
        // mBusMix holds mMaxFrames frames, so longer requests are split: with 512, a request for
        // 1200 runs as 512, 512 and 176.
        uint32_t slice = frames < mMaxFrames ? frames : mMaxFrames;
        for (uint32_t i = 0; i < mBusCount; ++i) {
            if (mBuses[i]->callback)
                MixBus(*mBuses[i], i, out, slice);
        }
        out += 2 * slice;
        frames -= slice;
    }
}

} // namespace Nuzo
