#include "platform/headless/HeadlessShell.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <new>
#include <system_error>

using namespace Nuzo;

namespace {

// A pad that shows whether it is held: green when up, red while down.
class PressPad : public Widget {
public:
    void TouchBegan(_Touch*) override { mDown = true; }
    void TouchEnded(_Touch*) override { mDown = false; }
    void Draw(Graphics* g) override {
        g->SetColor(mDown ? Color(255, 0, 0) : Color(0, 255, 0));
        g->FillRect(0, 0, mWidth, mHeight);
    }

private:
    bool mDown = false;
};

// A one-button application: the button covers the top-left quarter, the pad
// the bottom half.
class ButtonApp : public NuzoAppBase {
public:
    void HandleOpenURLRequest(const char* url) override { sEvents.push_back(std::string("url ") + url); }
    void InitHook() override {
        mButton = new ButtonWidget(7, this);
        mButton->Resize(0, 0, 160, 240);
        mWidgetManager->AddWidget(mButton);
        mPad.Resize(0, 240, 320, 240);
        mWidgetManager->AddWidget(&mPad);
    }
    void ButtonPress(int id) override { sEvents.push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { sEvents.push_back("depress " + std::to_string(id)); }
    void GotFocus() override {
        sEvents.push_back("focus");
        NuzoAppBase::GotFocus();
    }
    ~ButtonApp() override {
        mWidgetManager->RemoveWidget(mButton);
        mWidgetManager->RemoveWidget(&mPad);
        delete mButton;
    }
    static std::vector<std::string> sEvents;
    static int sStepsAtExit;

private:
    ButtonWidget* mButton = nullptr;
    PressPad mPad;
};
std::vector<std::string> ButtonApp::sEvents;
int ButtonApp::sStepsAtExit = 0;

// What the program's launch does, with an application of the test's.
template <typename App> void LaunchApp() {
    SetAppDataFolder(GetDocumentsDir());
    auto* app = new App();
    app->Init();
    app->Start();
}

void Launch() { LaunchApp<ButtonApp>(); }

void Exit() {
    ButtonApp::sStepsAtExit = gNuzoAppBase->mUpdateCount;
    gNuzoAppBase->Shutdown();
    delete gNuzoAppBase;
}

HeadlessScript ParseOrDie(const std::string& text) {
    std::string error;
    auto script = HeadlessScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(HeadlessScript{});
}

} // namespace

class HeadlessShellTest : public ::testing::Test {
protected:
    HeadlessOptions Options(const ZrTest::TempDir& shots) {
        HeadlessOptions options;
        options.shotsDir = shots.Path();
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = mHome.Path() + "/";
        return options;
    }
    ZrTest::TempDir mHome;
};

TEST_F(HeadlessShellTest, ScriptedTouchPressesTheButtonAndRunsToTheEnd) {
    ButtonApp::sEvents.clear();
    ZrTest::TempDir shots;
    HeadlessShell shell(Options(shots), ParseOrDie("40 touch began 50 50\n60 touch ended 50 50\n"
                                                   "45 shot pressed.png\n100 end\n"));
    std::string error;
    ASSERT_TRUE(shell.Run(Launch, Exit, error)) << error;
    EXPECT_EQ(ButtonApp::sEvents, (std::vector<std::string>{"focus", "press 7", "depress 7"}));
    EXPECT_GE(ButtonApp::sStepsAtExit, 100);
    EXPECT_LT(ButtonApp::sStepsAtExit, 104) << "stops in the frame that reaches the end step";
    EXPECT_TRUE(shots.Exists("pressed.png"));
    EXPECT_EQ(gNuzoAppBase, nullptr);
}

// The launch URL reaches the application once it is active, as the
// platform's URL-open event does; text that cannot be a URL never reaches it.
TEST_F(HeadlessShellTest, LaunchUrlReachesTheActiveApplicationOnlyWhenPrintable) {
    struct Row {
        const char* name;
        std::string url;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"a share link", "zororare://share?gem=2&id=77", {"focus", "url zororare://share?gem=2&id=77"}},
        {"none", "", {"focus"}},
        {"a control character", std::string("zororare://x\ny"), {"focus"}},
        {"too long", "zororare://" + std::string(2100, 'a'), {"focus"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ButtonApp::sEvents.clear();
        ZrTest::TempDir shots;
        HeadlessOptions options = Options(shots);
        options.launchUrl = row.url;
        std::string error;
        ASSERT_TRUE(HeadlessShell(options, ParseOrDie("10 end\n")).Run(Launch, Exit, error)) << error;
        EXPECT_EQ(ButtonApp::sEvents, row.events);
    }
}

TEST_F(HeadlessShellTest, SameScriptGivesIdenticalScreenshots) {
    const std::string text = "10 touch began 50 300\n20 shot a.png\n30 touch ended 50 300\n40 shot b.png\n50 end\n";
    ZrTest::TempDir first, second;
    std::string error;
    ASSERT_TRUE(HeadlessShell(Options(first), ParseOrDie(text)).Run(Launch, Exit, error)) << error;
    ASSERT_TRUE(HeadlessShell(Options(second), ParseOrDie(text)).Run(Launch, Exit, error)) << error;
    for (const char* name : {"a.png", "b.png"}) {
        SCOPED_TRACE(name);
        std::string bytes = first.ReadFile(name);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, second.ReadFile(name));
    }
    EXPECT_NE(first.ReadFile("a.png"), first.ReadFile("b.png")) << "the held pad looks different";
}

TEST_F(HeadlessShellTest, UnwritableShotFailsTheRun) {
    HeadlessOptions options;
    options.shotsDir = mHome.Path() + "/missing/folder";
    options.documentsDir = mHome.Path() + "/";
    std::string error;
    EXPECT_FALSE(HeadlessShell(options, ParseOrDie("5 shot x.png\n10 end\n")).Run(Launch, Exit, error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
    EXPECT_EQ(gNuzoAppBase, nullptr) << "the application is still shut down";
}

// Without an "end" the run lasts to the script's last line, past the
// default length; a touch at the end step is still given.
TEST_F(HeadlessShellTest, ARunLastsToItsLastLineAndGivesTheEventsOfItsEndStep) {
    ZrTest::TempDir shots;
    HeadlessOptions options = Options(shots);
    options.defaultEndStep = 50;
    ButtonApp::sEvents.clear();
    HeadlessShell late(options, ParseOrDie("10 touch began 50 50\n90 shot late.png\n"));
    std::string error;
    ASSERT_TRUE(late.Run(Launch, Exit, error)) << error;
    EXPECT_EQ(late.EndStep(), 90);
    EXPECT_TRUE(shots.Exists("late.png"));
    EXPECT_GE(ButtonApp::sStepsAtExit, 90);

    ButtonApp::sEvents.clear();
    ASSERT_TRUE(HeadlessShell(options, ParseOrDie("10 touch began 50 50\n31 touch ended 50 50\n31 end\n"))
                    .Run(Launch, Exit, error))
        << error;
    EXPECT_EQ(ButtonApp::sEvents, (std::vector<std::string>{"focus", "press 7", "depress 7"}));
    EXPECT_EQ(HeadlessShell(options, ParseOrDie("10 touch began 50 50\n")).EndStep(), 50) << "the default";
}

TEST_F(HeadlessShellTest, ShotAtTheEndStepIsTaken) {
    ZrTest::TempDir shots;
    std::string error;
    ASSERT_TRUE(HeadlessShell(Options(shots), ParseOrDie("30 shot last.png\n30 end\n")).Run(Launch, Exit, error))
        << error;
    EXPECT_TRUE(shots.Exists("last.png"));
}

// The prelaunch entry runs first, with the resource folder, before the shell
// has any GL surface or platform; the launch comes after.
TEST_F(HeadlessShellTest, ThePrelaunchRunsBeforeTheGlSetUp) {
    ButtonApp::sEvents.clear();
    ZrTest::TempDir shots;
    HeadlessShell shell(Options(shots), ParseOrDie("5 end\n"));
    std::string folder;
    bool platformThen = true;
    shell.SetPrelaunch([&](const std::string& resourceDir) {
        folder = resourceDir;
        platformThen = GetPlatformBackend() != nullptr;
        ButtonApp::sEvents.push_back("prelaunch");
    });
    std::string error;
    ASSERT_TRUE(shell.Run(Launch, Exit, error)) << error;
    EXPECT_EQ(folder, mHome.Path() + "/");
    EXPECT_FALSE(platformThen);
    EXPECT_EQ(ButtonApp::sEvents, (std::vector<std::string>{"prelaunch", "focus"}));
}

// The frame observer hears every frame once it is presented, with the steps
// the application has run by then: 3 or 4 a frame, the last at the end step.
TEST_F(HeadlessShellTest, TheFrameObserverHearsEveryFrameWithItsSteps) {
    ZrTest::TempDir shots;
    HeadlessShell shell(Options(shots), ParseOrDie("40 end\n"));
    std::vector<int> heard;
    shell.SetFrameObserver([&](int steps) {
        heard.push_back(steps);
        EXPECT_EQ(steps, gNuzoAppBase->mUpdateCount);
    });
    std::string error;
    ASSERT_TRUE(shell.Run(Launch, Exit, error)) << error;
    ASSERT_EQ(static_cast<int>(heard.size()), shell.FramesRun());
    for (std::size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i] - heard[i - 1], 3) << "frame " << i;
        EXPECT_LE(heard[i] - heard[i - 1], 4) << "frame " << i;
    }
    EXPECT_EQ(heard.back(), shell.StepsRun());
    EXPECT_GE(heard.back(), 40);
}

namespace {

// Where an application's start runs out of memory or of threads.
enum class FailAt { Construction, InitHook, InitHookThread, LoadingThread, StepWhileLoading };

// An application whose start fails at one place, as memory or threads
// running out there would make it: its loading thread counts three of ten
// resources before it fails.
class FailingStartApp : public NuzoAppBase {
public:
    static FailAt sFailAt;
    static int sCompletedCalls;

    FailingStartApp() {
        if (sFailAt == FailAt::Construction) throw std::bad_alloc();
    }
    void HandleOpenURLRequest(const char*) override {}
    void InitHook() override {
        if (sFailAt == FailAt::InitHook) throw std::bad_alloc();
        if (sFailAt == FailAt::InitHookThread)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        StartLoadingThread();
    }
    void LoadingThreadProc() override {
        mLoadingTaskTotal = 10;
        mLoadingTaskDone = 3;
        if (sFailAt == FailAt::LoadingThread) throw std::bad_alloc();
        mLoadingTaskDone = 10;
    }
    void UpdateFrames() override {
        NuzoAppBase::UpdateFrames();
        if (sFailAt == FailAt::StepWhileLoading && mUpdateCount == 5) throw std::bad_alloc();
    }
    void LoadingThreadCompleted() override { ++sCompletedCalls; }
};
FailAt FailingStartApp::sFailAt = FailAt::InitHook;
int FailingStartApp::sCompletedCalls = 0;

} // namespace

// A start that runs out of memory or of threads, on the main thread or the
// loading thread, ends the run at once with the reason, in the log too when
// the application was there to keep it: no exception ends the program, and
// no loading screen waits (paced over 100 steps) for a load that stopped.
TEST_F(HeadlessShellTest, AStartOutOfMemoryOrThreadsEndsTheRunWithItsReason) {
    struct Row {
        const char* name;
        FailAt at;
        std::string reason;
        bool logged;
    };
    const Row rows[] = {
        {"constructing the application", FailAt::Construction, "out of memory", false},
        {"its start-up hook", FailAt::InitHook, "out of memory", true},
        {"a thread refused in the hook", FailAt::InitHookThread,
         "the system would not make a thread or lock (Resource temporarily unavailable)", true},
        {"the loading thread", FailAt::LoadingThread, "out of memory while loading", true},
        {"an update step while loading", FailAt::StepWhileLoading, "out of memory", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir home;
        FailingStartApp::sFailAt = row.at;
        FailingStartApp::sCompletedCalls = 0;
        ZrTest::TempDir shots;
        HeadlessOptions options = Options(shots);
        options.documentsDir = home.Path() + "/";
        HeadlessShell shell(options, ParseOrDie("300 end\n"));
        std::string error;
        EXPECT_FALSE(shell.Run(LaunchApp<FailingStartApp>, Exit, error));
        EXPECT_EQ(error, "cannot start: " + row.reason);
        EXPECT_LT(shell.StepsRun(), 100) << "the run ends before the loading would have";
        EXPECT_EQ(FailingStartApp::sCompletedCalls, 0) << "nothing is built on a load that stopped";
        EXPECT_EQ(gNuzoAppBase, nullptr) << "the application is shut down";
        const std::string log = home.Exists("L1_QokLog.txt") ? home.ReadFile("L1_QokLog.txt") : "";
        EXPECT_EQ(log.find("cannot start: " + row.reason) != std::string::npos, row.logged) << log;
    }
}
