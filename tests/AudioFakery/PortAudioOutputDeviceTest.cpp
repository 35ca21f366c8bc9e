/*
 * Tests the output device against a fake port, without sound hardware or a second thread.
 * Attaching a source makes the device open the selected port and hand it a render callback; `Pull`
 * then calls that callback directly and returns the mixed block. `ConstantSource` adds a known
 * value, so the sum shows which sources took part, and its recorded slices show how the device
 * split the request. The port's counters reveal when it was opened, locked and closed. The last
 * test goes through the global port and the default device, and puts the port back to null.
 */
#include "AudioFakery/AudioOutputPort.h"
#include "AudioFakery/PortAudioOutputDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Nuzo::AudioOutputFormat;
using Nuzo::AudioOutputPort;
using Nuzo::PortAudioOutputDevice;

// A port whose "audio thread" is the test: Pull runs the render callback
// the device handed over, as the platform's thread would.
class RecordingPort : public AudioOutputPort {
public:
    bool Open(const AudioOutputFormat& format, RenderCallback callback, void* context) override
    {
        // Counted before the refusal, so `opens` is the number of attempts, not of successes.
        ++opens;
        openFormat = format;
        // Returns before the callback is stored, so a refused port still answers false from
        // `IsOpen`.
        if (refuse)
            return false;
        mCallback = callback;
        mContext = context;
        return true;
    }
    void Lock() override { ++locks; }
    void Unlock() override { ++unlocks; }
    void Close() override
    {
        ++closes;
        // Clearing the callback is what marks the port closed, since `IsOpen` looks at nothing
        // else.
        mCallback = nullptr;
    }

    bool IsOpen() const { return mCallback != nullptr; }
    // Call it only while the port is open: the callback is used without a null check. The result
    // holds two interleaved floats per frame.
    std::vector<float> Pull(uint32_t frames)
    {
        // Filled with -1 rather than 0, so a device that forgot to zero the block is caught: a mix
        // of 0.75 would come out as -0.25.
        std::vector<float> out(2 * size_t(frames), -1.0f);
        mCallback(mContext, out.data(), frames);
        return out;
    }

    bool refuse = false;
    int opens = 0;
    int closes = 0;
    int locks = 0;
    int unlocks = 0;
    AudioOutputFormat openFormat;

private:
    RenderCallback mCallback = nullptr;
    void* mContext = nullptr;
};

// Adds a constant and remembers how many frames each cycle asked for.
class ConstantSource : public Nuzo::AudioRenderSource {
public:
    explicit ConstantSource(float value) : mValue(value) {}
    void RenderAdd(float* out, uint32_t frames) override
    {
        // One entry per call, in order, so a test can see how a long callback was divided.
        slices.push_back(frames);
        for (uint32_t i = 0; i < 2 * frames; ++i)
            out[i] += mValue;
    }
    std::vector<uint32_t> slices;

private:
    float mValue;
};

TEST(PortAudioOutputDeviceTest, WithoutAPortThereIsNoOutput)
{
    PortAudioOutputDevice device;
    ConstantSource source(0.5f);
    EXPECT_EQ(device.Attach(&source), Nuzo::kAudioDeviceUnavailableErr);
    EXPECT_FALSE(device.IsAttached(&source));

    RecordingPort refusing;
    refusing.refuse = true;
    // Selecting does not open the port; the single attempt counted below comes from `Attach`.
    device.SelectPort(&refusing);
    EXPECT_EQ(device.Attach(&source), Nuzo::kAudioDeviceUnavailableErr);
    EXPECT_EQ(refusing.opens, 1);
    device.LockRender();
    device.UnlockRender();
    EXPECT_EQ(refusing.locks, 0) << "a port that did not open is never locked";
    // `refusing` is destroyed before `device`, so the device has to let go of it here. As it never
    // opened, no close is expected.
    device.SelectPort(nullptr);
    EXPECT_EQ(refusing.closes, 0);
}

// The port opens once, in the device's format; a long callback is rendered
// in slices no source must exceed, and every source adds to a zeroed block.
TEST(PortAudioOutputDeviceTest, RendersAttachedSourcesThroughThePort)
{
    // Declared before the device, so it is destroyed after it and outlives any use the device
    // makes of it.
    RecordingPort port;
    PortAudioOutputDevice device;
    device.SelectPort(&port);
    ConstantSource first(0.25f);
    ConstantSource second(0.5f);
    ASSERT_EQ(device.Attach(&first), Nuzo::kAudioNoErr);
    ASSERT_EQ(device.Attach(&second), Nuzo::kAudioNoErr);
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(port.openFormat.sampleRate, PortAudioOutputDevice::kSampleRate);
    EXPECT_EQ(port.openFormat.framesPerCallback, PortAudioOutputDevice::kFramesPerCallback);
    EXPECT_GT(port.locks, 0);
    // Every lock taken while attaching must be released, or a real audio thread would wait
    // forever.
    EXPECT_EQ(port.locks, port.unlocks);

    std::vector<float> mix = port.Pull(2500);
    // 2500 frames split into 1024 + 1024 + 452; a device that passed the whole request on would
    // record one slice of 2500.
    EXPECT_EQ(first.slices, (std::vector<uint32_t>{1024, 1024, 452}));
    for (float sample : mix)
        ASSERT_FLOAT_EQ(sample, 0.75f);

    device.Detach(&second);
    EXPECT_EQ(port.locks, port.unlocks);
    // With the second source gone only 0.25 is left, which shows that the block is zeroed again
    // for each callback.
    EXPECT_FLOAT_EQ(port.Pull(16)[0], 0.25f);
}

// Uninstalling the port closes the output it runs on; the next port opens
// on the next Attach and renders the sources still attached.
TEST(PortAudioOutputDeviceTest, ChangingThePortClosesTheOutputOnTheOldOne)
{
    RecordingPort oldPort;
    RecordingPort newPort;
    PortAudioOutputDevice device;
    device.SelectPort(&oldPort);
    ConstantSource first(0.25f);
    ASSERT_EQ(device.Attach(&first), Nuzo::kAudioNoErr);

    device.SelectPort(nullptr);
    EXPECT_EQ(oldPort.closes, 1);
    EXPECT_FALSE(oldPort.IsOpen());
    // Taken after the close, so that the check below concerns `IsAttached` alone.
    const int locksBefore = oldPort.locks;
    EXPECT_TRUE(device.IsAttached(&first));
    EXPECT_EQ(oldPort.locks, locksBefore) << "a closed port is not locked";

    device.SelectPort(&newPort);
    ConstantSource second(0.5f);
    ASSERT_EQ(device.Attach(&second), Nuzo::kAudioNoErr);
    EXPECT_EQ(newPort.opens, 1);
    // 0.75 needs both sources: `first` was attached under the old port and is never attached
    // again.
    EXPECT_FLOAT_EQ(newPort.Pull(8)[3], 0.75f);
}

TEST(PortAudioOutputDeviceTest, TheDefaultOutputPlaysThroughTheInstalledPort)
{
    RecordingPort port;
    Nuzo::SetAudioOutputPort(&port);
    EXPECT_EQ(Nuzo::GetAudioOutputPort(), &port);
    ConstantSource source(0.5f);
    ASSERT_EQ(Nuzo::AudioOutputDevice::Default().Attach(&source), Nuzo::kAudioNoErr);
    EXPECT_TRUE(port.IsOpen());
    // The default device and the installed port are global and outlive this test, so the local
    // source and port must both be withdrawn before they go out of scope.
    Nuzo::AudioOutputDevice::Default().Detach(&source);
    Nuzo::SetAudioOutputPort(nullptr);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(Nuzo::GetAudioOutputPort(), nullptr);
}

} // namespace
