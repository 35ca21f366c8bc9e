/*
 * Drives the application's main loop by hand, with a clock the test sets itself. Process turns
 * elapsed time into whole steps of 10 ms and keeps what is left in mStepRemainder, while
 * UpdateFrames is called directly where only the steps matter. Work that must not happen in the
 * middle of a step is settled by the step: the end of loading is reported there, and queued
 * widgets are deleted when it finishes.
 */
#include "tests/NuzoAppFramework/app/AppFixture.h"

#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <chrono>
#include <thread>

using namespace Nuzo;
using ZrTest::AppFixture;

TEST_F(AppFixture, FixedStepsFromFrameIntervals) {
    struct Row {
        const char* name;
        std::vector<double> intervals; // seconds between calls after the first
        std::vector<int> expectedSteps; // steps run by each call, the first included
        double expectedRemainder;
    };
    // At 4 ms a call the time builds up as 4, 8, 12, so the third interval runs one step and keeps
    // 2 ms; then 6 and 10 run none and one. A 30 Hz frame of 33.3 ms runs three steps and keeps
    // 3.3 ms. The stall drops its excess time instead of carrying it over.
    const Row rows[] = {
        {"first call runs exactly one step", {}, {1}, 0.0},
        {"a 2 s stall is clamped to ten steps", {2.0}, {1, 10}, 0.0},
        {"calls 4 ms apart", {0.004, 0.004, 0.004, 0.004, 0.004}, {1, 0, 0, 1, 0, 1}, 0.0},
        {"one frame of a 30 Hz display", {1.0 / 30}, {1, 3}, 1.0 / 30 - 0.03},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already run SetUp, so teardown comes first; each row then gets a new
        // application whose next Process is a first call.
        TearDown();
        SetUp();
        mClock.Set(100.0);
        std::vector<int> steps;
        int before = mApp->steps;
        mApp->Process(true);
        steps.push_back(mApp->steps - before);
        for (double interval : row.intervals) {
            mClock.Advance(interval);
            before = mApp->steps;
            mApp->Process(true);
            steps.push_back(mApp->steps - before);
        }
        EXPECT_EQ(steps, row.expectedSteps);
        EXPECT_NEAR(mApp->mStepRemainder, row.expectedRemainder, 1e-9);
    }
}

TEST_F(AppFixture, LoadingThreadCompletesOnceAndReportsProgress) {
    EXPECT_EQ(mApp->GetLoadingThreadProgress(), 0.0) << "never started";
    mApp->StartLoadingThread();
    mApp->Start(); // already started: no second thread
    mApp->WaitForLoadingThread();
    EXPECT_EQ(mApp->GetLoadingThreadProgress(), 1.0) << "4 of 4 tasks";
    EXPECT_EQ(mApp->loadingCompletedCalls, 0) << "completion runs on the main thread, in a step";
    for (int i = 0; i < 50; ++i) mApp->UpdateFrames();
    EXPECT_EQ(mApp->loadingCompletedCalls, 1);
    // One of four tasks would read 0.25 if the counters were still used.
    mApp->mLoadingTaskDone = 1;
    EXPECT_EQ(mApp->GetLoadingThreadProgress(), 1.0) << "after completion the counters no longer matter";
}

TEST_F(AppFixture, LoadingNeverStartedNeverCompletes) {
    for (int i = 0; i < 20; ++i) mApp->UpdateFrames();
    EXPECT_EQ(mApp->loadingCompletedCalls, 0);
}

namespace {
// Reports its own destruction through a flag that the test owns and that must outlive the widget.
struct Tracked : Widget {
    explicit Tracked(bool* deleted) : mDeleted(deleted) {}
    ~Tracked() override { *mDeleted = true; }
    bool* mDeleted;
};

// Queues its sibling for safe deletion during its own update.
struct Remover : Widget {
    Remover(NuzoAppBase* app, Widget* victim) : mApp(app), mVictim(victim) {}
    void Update() override {
        Widget::Update();
        if (mVictim) {
            // The victim leaves its parent before it is queued, so the parent holds no pointer to
            // it when the queue is emptied. Clearing mVictim keeps a later update from touching
            // the deleted widget.
            mVictim->mParent->RemoveWidget(mVictim);
            mApp->SafeDeleteWidget(mVictim);
            mVictim = nullptr;
        }
    }
    NuzoAppBase* mApp;
    Widget* mVictim;
};
} // namespace

TEST_F(AppFixture, WidgetQueuedDuringAStepIsDeletedAtThatStepsEnd) {
    bool deleted = false;
    // Made on the heap because the application deletes it; the remover is on the stack and is only
    // taken out of the manager.
    auto* victim = new Tracked(&deleted);
    Remover remover(mApp.get(), victim);
    mApp->mWidgetManager->AddWidget(victim);
    mApp->mWidgetManager->AddWidget(&remover);
    mApp->UpdateFrames();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(mApp->mDeleteQueue.empty());
    mApp->mWidgetManager->RemoveWidget(&remover);
}

// One application object per process: a second one breaks that contract
// where it is made, in every build with assertions (the sanitizer build).
TEST_F(AppFixture, ASecondApplicationObjectStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    // The threadsafe style runs the test anew in a child process, which suits a program that may
    // have other threads. The second object is made only in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ ZrTest::TestApp second; }, "one application object per process");
#endif
}
