// A test screen run by the headless shell in a real application object: its
// panel fades in and its button slides in from the left under an interface
// transaction; a tap during the slide is ignored, a tap afterwards moves to
// a state without the screen, which fades out and leaves the tree. The
// frames are compared with reference screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/headless/HeadlessShell.h"
#include "source/interface/InterfaceButton.h"
#include "source/interface/InterfaceControl.h"
#include "source/interface/InterfaceWidget.h"
#include "tests/source/interface/FakeInterfaceApp.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/TempDir.h"

namespace Nuzo {
namespace {

constexpr int kShowState = 1;
constexpr int kHideState = 2;
constexpr int kButtonId = 4;

// The colour at the control's opacity.
Color Faded(const Color& colour, float alpha) {
    return Color(colour.mRed, colour.mGreen, colour.mBlue, static_cast<int>(alpha * 255.0f));
}

class DemoPanel : public InterfaceControl {
public:
    void Draw(Graphics* g) override {
        g->SetColor(Faded(Color(40, 90, 200), mAlpha));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Faded(Color(240, 200, 40), mAlpha));
        g->FillRect(20, 20, mWidth - 40, 30);
    }
};

class DemoButton : public InterfaceButton {
public:
    explicit DemoButton(ButtonListener* listener) : InterfaceButton(kButtonId, listener) {}
    void Draw(Graphics* g) override {
        g->SetColor(Faded(Color(30, 160, 60), mAlpha));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Faded(Color(230, 240, 230), mAlpha));
        g->FillRect(mWidth / 4, mHeight / 2 - 3, mWidth / 2, 6);
    }
};

// Fades its panel in while the button slides in from the left after a short
// delay; on the way out both fade. Each way holds the transaction open for
// as long as it runs.
class SlideDemoScreen : public InterfaceWidget {
public:
    SlideDemoScreen(InterfaceTransactionHost* host, ButtonListener* listener)
        : InterfaceWidget(host), mButton(listener) {
        Resize(0, 0, 320, 480);
        AddWidget(&mPanel);
        AddWidget(&mButton);
    }
    ~SlideDemoScreen() override { RemoveAllWidgets(); }

    void SetupForState(int state, int visible, int param) override {
        InterfaceWidget::SetupForState(state, visible, param);
        mPanel.Resize(20, 60, 280, 300);
        mButton.Resize(60, 380, 200, 50);
    }
    void TransitionInToState(int, int, int) override {
        mPanel.FadeIn(0.0f, 0.3f);
        mButton.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.1f, 0.4f);
        BeginTransactionTimer(0.4f);
    }
    void TransitionOutToState(int, int, int) override {
        mPanel.FadeOut(0.0f, 0.3f);
        mButton.FadeOut(0.0f, 0.3f);
        BeginTransactionTimer(0.3f);
    }

    DemoPanel mPanel;
    DemoButton mButton;
};

// What the run leaves behind for the test to check.
struct DemoOutcome {
    int state = 0;
    int transactionsEnded = 0;
    int clicks = 0;
    bool screenInTree = true;
};

// The application object: the framework's application base with the test
// screen, whose transactions go through the fake application's count.
class SlideDemoApp : public NuzoAppBase {
public:
    explicit SlideDemoApp(DemoOutcome* outcome) : mOutcome(outcome) { mAutoStartLoading = false; }
    ~SlideDemoApp() override {
        mOutcome->state = mHost.mState;
        mOutcome->transactionsEnded = mHost.mTransactionsEnded;
        mOutcome->screenInTree = mScreen.mParent != nullptr;
        mWidgetManager->RemoveAllWidgets();
    }

    void InitHook() override {
        mHost.AddScreen(&mScreen);
        mHost.GotoInterfaceState(kShowState, {1});
    }
    void HandleOpenURLRequest(const char*) override {}
    void ButtonDepress(int id) override {
        if (id != kButtonId)
            return;
        ++mOutcome->clicks;
        mHost.GotoInterfaceState(kHideState, {0});
    }

    DemoOutcome* mOutcome;
    ZrTest::FakeInterfaceApp mHost{mWidgetManager.get()};
    SlideDemoScreen mScreen{&mHost, this};
};

// Shots come from the first frame drawn once their step has run; frames
// come three or four steps apart, the first after ten.
constexpr const char* kScript = R"(# in: panel fades over 30 steps, button slides in over steps 10 to 40
5 shot slide_in_05.png
15 shot slide_in_15.png
20 touch began 160 405
20 touch ended 160 405
25 shot slide_in_25.png
33 shot slide_in_33.png
45 shot slide_in_45.png
# out: the tap on the button fades everything out over 30 steps
60 touch began 160 405
60 touch ended 160 405
70 shot slide_out_70.png
80 shot slide_out_80.png
100 shot slide_out_100.png
110 end
)";

const std::vector<std::string> kShots = {"slide_in_05.png",  "slide_in_15.png",  "slide_in_25.png",
                                         "slide_in_33.png",  "slide_in_45.png",  "slide_out_70.png",
                                         "slide_out_80.png", "slide_out_100.png"};

// The run happens once for the whole suite: one application object per
// process, as in the program.
class InterfaceScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shots = std::make_unique<ZrTest::TempDir>();
        ZrTest::TempDir documents;
        std::optional<HeadlessScript> script = HeadlessScript::Parse(kScript, runError);
        if (!script)
            return;
        HeadlessOptions options;
        options.shotsDir = shots->Path();
        options.documentsDir = documents.Path() + "/";
        options.resourceDir = documents.Path() + "/";
        options.colorFormat = EglColorFormat::Rgba8;
        HeadlessShell shell(options, *script);
        const std::string previousDataFolder = GetAppDataFolder();
        ran = shell.Run(
            [] {
                SetAppDataFolder(GetDocumentsDir());
                auto* app = new SlideDemoApp(&outcome);
                app->Init();
                app->Start();
            },
            [] {
                gNuzoAppBase->Shutdown();
                delete gNuzoAppBase;
            },
            runError);
        SetAppDataFolder(previousDataFolder);
    }
    static void TearDownTestSuite() { shots.reset(); }

    void SetUp() override { ASSERT_TRUE(ran) << runError; }

    static CapturedFrame Shot(const std::string& name) {
        CapturedFrame frame;
        std::string error;
        EXPECT_TRUE(ZrTest::GoldenPng::Read(*shots / name, frame, error)) << error;
        return frame;
    }

    static inline std::unique_ptr<ZrTest::TempDir> shots;
    static inline DemoOutcome outcome;
    static inline bool ran = false;
    static inline std::string runError;
};

TEST_F(InterfaceScreenshotTest, TheScreenSlidesAndFadesInThenOutUnderTransactions) {
    EXPECT_EQ(outcome.clicks, 1) << "the tap during the slide is ignored, the later one taken";
    EXPECT_EQ(outcome.state, kHideState);
    EXPECT_EQ(outcome.transactionsEnded, 2);
    EXPECT_FALSE(outcome.screenInTree);

    for (const std::string& name : kShots) {
        SCOPED_TRACE(name);
        const std::string difference =
            ZrTest::GoldenPng::Check(Shot(name), (std::filesystem::path(ZR_INTERFACE_GOLDEN_DIR) / name).string(), 1);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

// Independent of the references: the panel is partly faded early on and
// whole once the transaction is over, the button waits off-screen during
// its delay and stands at its place at the end, and nothing is left once
// the screen has faded out.
TEST_F(InterfaceScreenshotTest, KeyFramesShowTheMotionsWhereTheyShouldBe) {
    const auto pixel = [](const CapturedFrame& frame, int x, int y) {
        const std::uint8_t* p = frame.PixelAt(x, y);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const std::vector<int> nothing = {0, 0, 0, 0};

    const CapturedFrame early = Shot("slide_in_05.png");
    ASSERT_EQ(early.width, 320);
    EXPECT_GT(pixel(early, 160, 200)[2], 0) << "the panel has begun to show";
    EXPECT_LT(pixel(early, 160, 200)[2], 200) << "but is not whole yet";
    EXPECT_EQ(pixel(early, 70, 405), nothing) << "the button waits off-screen";

    const CapturedFrame settled = Shot("slide_in_45.png");
    EXPECT_EQ(pixel(settled, 160, 200), (std::vector<int>{40, 90, 200, 255}));
    EXPECT_EQ(pixel(settled, 62, 382), (std::vector<int>{30, 160, 60, 255}));
    EXPECT_EQ(pixel(settled, 58, 382), nothing) << "the button's left edge is at x = 60";

    const CapturedFrame gone = Shot("slide_out_100.png");
    int drawn = 0;
    for (int y = 0; y < gone.height; ++y)
        for (int x = 0; x < gone.width; ++x)
            drawn += pixel(gone, x, y) == nothing ? 0 : 1;
    EXPECT_EQ(drawn, 0);
}

} // namespace
} // namespace Nuzo
