// Loading seen in step with the update steps: however fast or slow a real
// loader thread runs, the game sees the same resources done at every step
// and the end of loading at the same step; a loader that stops short on an
// error is waited for, never seen early or late; unpaced, the game sees the
// loader as it goes.
#include "NuzoAppFramework/app/LoadingPace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using Nuzo::LoadingPace;

namespace {

constexpr int kTotal = 20;
constexpr int kPaceSteps = 10;

// What the game sees at each update step: resources done, and whether it
// sees the end (then the step is the last one recorded).
struct Seen {
    std::vector<int> done;
    int endStep = -1;
};

// A loader thread that counts its resources, then loads them one by one at
// the given pace, stopping after `stopAt` of them (an error), and ends.
Seen RunLoader(std::chrono::microseconds perResource, int stopAt) {
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> finished{false};
    std::thread loader([&] {
        std::this_thread::sleep_for(perResource);
        total = kTotal;
        for (int i = 0; i < stopAt; ++i) {
            std::this_thread::sleep_for(perResource);
            ++done;
        }
        finished = true;
    });
    LoadingPace pace;
    pace.SetSteps(kPaceSteps);
    Seen seen;
    for (int step = 1; step <= 40 && seen.endStep < 0; ++step) {
        pace.BeginStep(done, total, finished);
        const bool ended = finished.load();
        seen.done.push_back(pace.SeenDone(done.load()));
        if (pace.SeesEnd(ended, done.load())) seen.endStep = step;
    }
    loader.join();
    return seen;
}

TEST(LoadingPace, EveryStepSeesTheSameShareWhateverTheLoadersSpeed) {
    const std::vector<int> shares = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    for (auto perResource :
         {std::chrono::microseconds(0), std::chrono::microseconds(300), std::chrono::microseconds(3000)}) {
        SCOPED_TRACE(perResource.count());
        const Seen seen = RunLoader(perResource, kTotal);
        EXPECT_EQ(seen.done, shares);
        EXPECT_EQ(seen.endStep, kPaceSteps) << "the end shows with the last share";
    }
}

TEST(LoadingPace, ALoaderThatStopsShortIsSeenToItsEndOnceItsShareIsReached) {
    for (auto perResource : {std::chrono::microseconds(0), std::chrono::microseconds(3000)}) {
        SCOPED_TRACE(perResource.count());
        const Seen seen = RunLoader(perResource, 7);
        EXPECT_EQ(seen.done, (std::vector<int>{2, 4, 6, 7}));
        EXPECT_EQ(seen.endStep, 4) << "the first step whose share covers the 7 it did";
    }
}

TEST(LoadingPace, UnpacedTheGameSeesTheLoaderAsItGoes) {
    // A loader half way, then ended: no step waits for it.
    std::atomic<int> done{9}, total{kTotal};
    std::atomic<bool> finished{false};
    LoadingPace pace;
    pace.BeginStep(done, total, finished);
    EXPECT_EQ(pace.SeenDone(done), 9);
    EXPECT_FALSE(pace.SeesEnd(false, 9));
    EXPECT_TRUE(pace.SeesEnd(true, 9));
}

} // namespace
