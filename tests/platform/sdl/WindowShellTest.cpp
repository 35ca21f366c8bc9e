// The window shell in a real X window: frames, a click on a button of a
// test application, the picture read back from the window, the device
// turned by keys and the text field drawn over the picture. Without a
// display each test runs itself again under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/shell/GlExtensions.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/sdl/AppController.h"
#include "platform/sdl/ProgramRunner.h"
#include "platform/sdl/WindowShell.h"
#include "tests/support/TempDir.h"
#include "tests/platform/sdl/OutsideResize.h"
#include "tests/support/XvfbRerun.h"


using namespace Nuzo;

namespace {

constexpr int kButtonId = 7;
const Color kBackdrop(200, 40, 0);

struct Backdrop : Widget {
    void Draw(Graphics* g) override {
        g->SetColor(kBackdrop);
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

class ButtonApp : public NuzoAppBase {
public:
    ButtonApp() : mButton(kButtonId, this) {
        mBackdrop.Resize(0, 0, 320, 480);
        mButton.Resize(100, 100, 120, 60);
        mWidgetManager->AddWidget(&mBackdrop);
        mWidgetManager->AddWidget(&mButton);
    }
    ~ButtonApp() override {
        mWidgetManager->RemoveWidget(&mButton);
        mWidgetManager->RemoveWidget(&mBackdrop);
    }
    void HandleOpenURLRequest(const char*) override {}
    void ButtonPress(int id) override { events.push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { events.push_back("depress " + std::to_string(id)); }
    void TouchBegan(_Touch* touch) override {
        ++touchesBegan;
        NuzoAppBase::TouchBegan(touch);
    }

    std::vector<std::string> events;
    int touchesBegan = 0;

private:
    Backdrop mBackdrop;
    ButtonWidget mButton;
};

// An edit widget's listener that answers the clear button as it is told.
struct ClearListener : EditListener {
    bool ShouldClear() override {
        ++asked;
        return allow;
    }
    bool allow = false;
    int asked = 0;
};

using ZrTest::HaveDisplay;
using ZrTest::RunThisTestUnderXvfb;

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // CTest picks SDL's dummy video for the other tests; this one needs
        // the real display.
        unsetenv("SDL_VIDEODRIVER");
        mOptions.documentsDir = mHome.Path() + "/";
        mOptions.resourceDir = mHome.Path() + "/";
    }

    // Actions at given frame counts, in order; each runs once, on the first
    // pass of the loop at or after its frame.
    struct Step {
        int frame;
        std::function<void(WindowShell&)> action;
    };

    // Runs the shell with the button application for at least a second and
    // until every step has run. The steps count frames, which come as long
    // as the shell runs: a busy machine only makes them come later. Each
    // pass of the loop also calls everyPass, when given, and the run goes on
    // until done says so, when given.
    void RunShell(std::vector<Step> steps, std::function<void(WindowShell&)> everyPass = {},
                  std::function<bool()> done = {}) {
        WindowShell shell(mOptions);
        size_t next = 0;
        const Uint32 start = SDL_GetTicks();
        shell.SetLoopHook([&](WindowShell& running) {
            if (everyPass) everyPass(running);
            while (next < steps.size() && running.FramesPresented() >= steps[next].frame) steps[next++].action(running);
            if (next == steps.size() && SDL_GetTicks() - start >= 1000 && (!done || done())) running.RequestQuit();
        });
        std::string error;
        bool ok = shell.Run(
            [this] {
                SetAppDataFolder(mOptions.documentsDir);
                mApp = new ButtonApp();
                mApp->Init();
            },
            [this] {
                mEvents = mApp->events;
                mFinalOrientation = mApp->mOrientation;
                mApp->Shutdown();
                delete mApp;
                mApp = nullptr;
            },
            error);
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(next, steps.size()) << "the shell stopped before every step had run";
        mFrames = shell.FramesPresented();
    }

    Step Capture(int frame) {
        return {frame, [](WindowShell& shell) { shell.View()->CaptureNextPresent(); }};
    }
    Step KeepCapture(int frame) {
        return {frame, [this](WindowShell& shell) { mCapture = shell.View()->LastCapture(); }};
    }

    ZrTest::TempDir mHome;
    WindowShellOptions mOptions;
    ButtonApp* mApp = nullptr;
    std::vector<std::string> mEvents;
    int mFrames = 0;
    int mFinalOrientation = 0;
    CapturedFrame mCapture;
};

} // namespace

TEST_F(WindowFixture, ASecondOfFramesAClickOnAButtonAndThePictureInTheWindow) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    // The button covers points (100, 100) to (220, 160); the window shows
    // two pixels a point.
    RunShell({
        {3, [](WindowShell&) {
             SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 320, 260);
             SDL_PushEvent(&down);
         }},
        {5, [](WindowShell&) {
             SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 320, 260);
             SDL_PushEvent(&up);
         }},
        Capture(7),
        KeepCapture(8),
    });
    EXPECT_GE(mFrames, 8);
    EXPECT_EQ(mEvents, (std::vector<std::string>{"press 7", "depress 7"}));
    ASSERT_EQ(mCapture.width, 640);
    ASSERT_EQ(mCapture.height, 960);
    // Outside the button the backdrop shows, doubled in size.
    const std::uint8_t* corner = mCapture.PixelAt(10, 900);
    EXPECT_GT(corner[0], 180);
    EXPECT_LT(corner[2], 20);
}

TEST_F(WindowFixture, CtrlRightTurnsTheDeviceAndTheWindowShowsTheLandscapePictureUpright) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0);
        return;
    }
    // Watched on every pass from the key on: the pass that handles the key
    // starts the turn, and sees it running however busy the machine is.
    bool sawRotation = false;
    auto watch = [&](WindowShell& shell) { sawRotation = sawRotation || shell.Controller()->IsRotating(); };
    bool turned = false;
    RunShell({
        {2,
         [](WindowShell&) {
             SDL_Event key{};
             key.type = SDL_KEYDOWN;
             key.key.keysym.sym = SDLK_RIGHT;
             key.key.keysym.mod = KMOD_LCTRL;
             SDL_PushEvent(&key);
         }},
        // A second of frames later (they come at most 30 a second), well
        // past the 300 ms animation: the button, (100, 100) to (220, 160) of
        // the landscape picture, under the mouse where the player sees it.
        {32,
         [&](WindowShell& shell) {
             turned = shell.Controller()->ViewController().InterfaceOrientation() == UI_ORIENTATION_LANDSCAPE_RIGHT;
             SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 320, 260);
             SDL_PushEvent(&down);
             SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 320, 260);
             SDL_PushEvent(&up);
         }},
        Capture(34),
        KeepCapture(35),
    }, watch);
    EXPECT_TRUE(sawRotation);
    EXPECT_TRUE(turned) << "a clockwise turn puts the device's top to the right";
    EXPECT_EQ(mFinalOrientation, UI_ORIENTATION_LANDSCAPE_RIGHT);
    EXPECT_EQ(mEvents, (std::vector<std::string>{"press 7", "depress 7"}));
    // A landscape window, twice the 480 x 320 points, the picture upright:
    // the 320 x 480 backdrop fills its left and reaches its foot; right of
    // it, the cleared screen.
    ASSERT_EQ(mCapture.width, 960);
    ASSERT_EQ(mCapture.height, 640);
    EXPECT_GT(mCapture.PixelAt(20, 620)[0], 180);
    EXPECT_LT(mCapture.PixelAt(900, 100)[0], 20);
}

// The window given another size from outside, as a window manager or
// xdotool gives it: here 900 x 720 pixels for the 320 x 480 picture, which
// then stands 1.5 times its size in the middle, black beside it. A click
// on the button where it is drawn presses it.
TEST_F(WindowFixture, AWindowResizedFromOutsideFitsThePictureAndTakesClicksWhereItIsDrawn) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0);
        return;
    }
    enum class Stage { Resizing, Clicked, Capturing, Done };
    Stage stage = Stage::Resizing;
    int stageFrame = 0;
    auto watch = [&](WindowShell& shell) {
        int width = 0, height = 0;
        SDL_GetWindowSize(shell.View()->Window(), &width, &height);
        const int frames = shell.FramesPresented();
        if (stage == Stage::Resizing && width == 900 && height == 720) {
            // The button's middle, point (160, 130): pixel (210 + 1.5 x 160, 1.5 x 130).
            SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 450, 195);
            SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 450, 195);
            SDL_PushEvent(&down);
            SDL_PushEvent(&up);
            stage = Stage::Clicked;
            stageFrame = frames;
        } else if (stage == Stage::Clicked && frames >= stageFrame + 2) {
            shell.View()->CaptureNextPresent();
            stage = Stage::Capturing;
            stageFrame = frames;
        } else if (stage == Stage::Capturing && frames > stageFrame) {
            mCapture = shell.View()->LastCapture();
            stage = Stage::Done;
        }
    };
    std::string resizeError;
    RunShell({{2,
               [&](WindowShell& shell) {
                   if (!ZrTest::ResizeWindowFromOutside(shell.View()->Window(), 900, 720, resizeError)) stage = Stage::Done;
               }}},
             watch, [&] { return stage == Stage::Done; });
    ASSERT_EQ(resizeError, "");
    EXPECT_EQ(mEvents, (std::vector<std::string>{"press 7", "depress 7"}));
    ASSERT_EQ(mCapture.width, 900);
    ASSERT_EQ(mCapture.height, 720);
    EXPECT_LT(mCapture.PixelAt(100, 360)[0], 20) << "black left of the picture";
    EXPECT_LT(mCapture.PixelAt(800, 360)[0], 20) << "black right of it";
    EXPECT_GT(mCapture.PixelAt(220, 700)[0], 180) << "the backdrop to the picture's foot";
    EXPECT_GT(mCapture.PixelAt(680, 10)[0], 180) << "and to its right edge";
}

TEST_F(WindowFixture, TheTextFieldIsDrawnOverTheWidgetItCovers) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0);
        return;
    }
    EditManager* manager = EditManager::GetManager();
    RunShell({
        {2, [manager](WindowShell&) {
             manager->SetBounds(20, 300, 200, 30);
             manager->SetText(L"Name");
             manager->SetTextColor(Color(0, 0, 0));
             manager->SetBackgroundColor(Color(255, 255, 255));
             manager->BeginEditing();
         }},
        Capture(3),
        KeepCapture(4),
        {5, [manager](WindowShell&) { manager->EndEditing(); }},
    });
    ASSERT_EQ(mCapture.width, 640);
    // Inside the field, between its text and its clear button: the field's
    // white background.
    const std::uint8_t* field = mCapture.PixelAt(340, 630);
    EXPECT_EQ(field[0], 255);
    EXPECT_EQ(field[1], 255);
    EXPECT_EQ(field[2], 255);
    // Some of the text: dark pixels near the field's left end.
    int dark = 0;
    for (int x = 48; x < 160; ++x)
        for (int y = 610; y < 650; ++y)
            if (mCapture.PixelAt(x, y)[0] < 80) ++dark;
    EXPECT_GT(dark, 20);
    // Outside it the backdrop.
    EXPECT_GT(mCapture.PixelAt(20, 560)[0], 180);
}

TEST_F(WindowFixture, TheClearButtonShowsWhileEditingAndEmptiesTheFieldOnlyWhenTheWidgetAgrees) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0);
        return;
    }
    ClearListener listener;
    EditWidget field(9, &listener);
    field.SetText(L"Name");
    field.Resize(20, 300, 200, 30);
    // The button is the field's right end, a 30-point square centred on the
    // point (205, 315): window pixel (410, 630).
    auto clickClearButton = [](WindowShell&) {
        SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 410, 630);
        SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 410, 630);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
    };
    struct Seen {
        int asked = 0;
        std::wstring widgetText, fieldText;
        bool editing = false;
    };
    Seen refused, agreed;
    auto look = [&](Seen& seen) {
        return [&](WindowShell&) {
            seen = {listener.asked, field.mString, EditManager::GetManager()->GetText(), field.mEditing};
        };
    };
    int touches = -1;
    RunShell({
        {2, [&](WindowShell&) {
             mApp->mWidgetManager->AddWidget(&field);
             mApp->mWidgetManager->SetFocus(&field);
         }},
        Capture(3),
        KeepCapture(4),
        {5, clickClearButton},
        {7, look(refused)},
        {8, [&](WindowShell& shell) {
             listener.allow = true;
             clickClearButton(shell);
         }},
        {10, look(agreed)},
        {11, [&](WindowShell&) {
             touches = mApp->touchesBegan;
             mApp->mWidgetManager->SetFocus(nullptr);
             mApp->mWidgetManager->RemoveWidget(&field);
         }},
    });
    EXPECT_EQ(refused.asked, 1);
    EXPECT_EQ(refused.widgetText, L"Name");
    EXPECT_EQ(refused.fieldText, L"Name");
    EXPECT_TRUE(refused.editing);
    EXPECT_EQ(agreed.asked, 2);
    EXPECT_EQ(agreed.widgetText, L"");
    EXPECT_EQ(agreed.fieldText, L"");
    EXPECT_TRUE(agreed.editing) << "clearing keeps the field editing";
    EXPECT_EQ(touches, 0) << "a click on the clear button is no touch of the game";
    // The picture while editing "Name": a grey disc with a white cross at
    // the button's centre, the white field left of it.
    ASSERT_EQ(mCapture.width, 640);
    const std::uint8_t* cross = mCapture.PixelAt(410, 630);
    const std::uint8_t* disc = mCapture.PixelAt(410, 642);
    const std::uint8_t* background = mCapture.PixelAt(360, 630);
    EXPECT_GT(cross[0], 230);
    EXPECT_NEAR(disc[0], 153, 20);
    EXPECT_NEAR(disc[2], 153, 20);
    EXPECT_EQ(background[0], 255);
}

TEST_F(WindowFixture, AThreadContextSharesTexturesWithTheViewAndTheHelpersAnswer) {
    if (!HaveDisplay()) {
        ASSERT_EQ(RunThisTestUnderXvfb(), 0);
        return;
    }
    GLuint texture = 0;
    bool threadContextWorked = false;
    bool sharedWithView = false;
    RunShell({
        {2, [&](WindowShell&) {
             std::thread loader([&] {
                 void* context = CreateGLContext();
                 if (context == nullptr) return;
                 SetCurrentGLContext(context);
                 threadContextWorked = glGetString(GL_VERSION) != nullptr;
                 glGenTextures(1, &texture);
                 glBindTexture(GL_TEXTURE_2D, texture);
                 const GLubyte pixel[4] = {1, 2, 3, 4};
                 glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                 glFinish();
                 DestroyGLContext(context);
             });
             loader.join();
             // The view's context reads the thread's pixel back through a
             // framebuffer of its own.
             GLuint framebuffer = 0;
             glGenFramebuffersOES(1, &framebuffer);
             glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
             glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
             GLubyte read[4] = {};
             glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read);
             sharedWithView = read[0] == 1 && read[1] == 2 && read[2] == 3 && read[3] == 4;
             glBindFramebufferOES(GL_FRAMEBUFFER_OES, GetMainFrameBuffer());
             glDeleteFramebuffersOES(1, &framebuffer);
             glDeleteTextures(1, &texture);
         }},
        {3, [](WindowShell&) {
             EXPECT_EQ(GetMainFrameBuffer(), GetPlatformBackend() ? GetPlatformBackend()->MainFrameBuffer() : 0u);
             EXPECT_NE(GetMainFrameBuffer(), 0u);
             EXPECT_EQ(GetPhysicalDisplayWidth(), 320);
             EXPECT_EQ(GetPhysicalDisplayHeight(), 480);
             EXPECT_EQ(GetBundleShortVersionString(), L"---");
             EXPECT_FALSE(OpenURL("file:///etc/passwd"));
         }},
    });
    EXPECT_TRUE(threadContextWorked);
    EXPECT_TRUE(sharedWithView);
}
