// A continued game is played over its own level's backdrop. The program
// plays a classic game to level 2 (its score raised in process to
// finish level 1, so the level end, the whirlpool and the tunnel that brings
// the next backdrop are the game's own), shows it upright and turned, leaves
// it through MENU, QUIT, SAVE AND QUIT, and continues it from the saved-game
// sheet. The screen's change to the new board updates that board once before
// the saved game is loaded into it, so it has already put level 1's backdrop
// in place. The continued game must show the same backdrop, upright and
// turned, as level 2 when it was played to.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/headless/HeadlessShell.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"
#include "source/interface/InterfaceStates.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"

#include <sstream>

namespace continued_backdrop {

using Nuzo::CBoardLmx2;
using Nuzo::ZorORAre;

// The steps of the script: level 1 is shown at rest, then finished; level 2
// is at rest well before it is shown, and so is the continued game.
constexpr int kLevelOneShot = 450;
constexpr int kPlayedShot = 1350;
constexpr int kContinuedShot = 2500;

// The board as each shot was taken.
struct BoardSeen {
    int interfaceState = -1;
    int level = -1;
    int state = -1;
    int updates = -1; // of the board itself
};
BoardSeen gAtPlayedShot;
BoardSeen gAtContinuedShot;

// The game, with level 1 finished the first time its board is at rest
// after level 1's shot.
class GameThatFinishesLevelOne : public ZorORAre {
public:
    void UpdateFrames() override {
        ZorORAre::UpdateFrames();
        auto* board = dynamic_cast<CBoardLmx2*>(mBoard);
        if (board == nullptr)
            return;
        if (!mLevelRaised && mUpdateCount > kLevelOneShot && board->mLevel == 1 &&
            board->mState == CBoardLmx2::STATE_IDLE) {
            board->mScore = board->mLevelTarget;
            mLevelRaised = true;
        }
        if (mUpdateCount <= kPlayedShot)
            gAtPlayedShot = {mCurrentState, board->mLevel, board->mState, board->mUpdateCount};
        if (mUpdateCount <= kContinuedShot)
            gAtContinuedShot = {mCurrentState, board->mLevel, board->mState, board->mUpdateCount};
    }

private:
    bool mLevelRaised = false;
};

void Launch() {
    Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
    auto* app = new GameThatFinishesLevelOne();
    app->mFixedBoardSeed = ZrTest::kGameSeed;
    app->Init();
    app->Start();
}

void Exit() {
    auto* app = static_cast<ZorORAre*>(Nuzo::gNuzoAppBase);
    app->Shutdown();
    delete app;
}

std::string Line(int step, const std::string& command) { return std::to_string(step) + " " + command + "\n"; }

std::string Tap(int step, int x, int y) {
    std::ostringstream out;
    out << step << " touch began " << x << " " << y << "\n" << step + 2 << " touch ended " << x << " " << y << "\n";
    return out.str();
}

// Shots of the screen upright and turned to landscape, then upright again.
std::string ShotsBothWays(int step, const std::string& name) {
    return Line(step, "shot " + name + "-portrait.png") + Line(step + 1, "orientation 3") +
           Line(step + 5, "shot " + name + "-landscape.png") + Line(step + 10, "orientation 1");
}

// Where only the backdrop shows: under the MENU and HINT buttons upright,
// between HINT and MENU on the left in landscape.
struct Region {
    const char* orientation;
    int left, top, right, bottom;
};
constexpr Region kBackdropOnly[] = {{"portrait", 0, 460, 320, 480}, {"landscape", 0, 145, 120, 235}};

Nuzo::CapturedFrame Cut(const std::string& png, const Region& region) {
    Nuzo::CapturedFrame whole;
    std::string error;
    EXPECT_TRUE(ZrTest::GoldenPng::Read(png, whole, error)) << error;
    Nuzo::CapturedFrame cut;
    if (whole.width < region.right || whole.height < region.bottom)
        return cut;
    cut.width = region.right - region.left;
    cut.height = region.bottom - region.top;
    for (int y = region.top; y < region.bottom; ++y)
        cut.rgba.insert(cut.rgba.end(), whole.PixelAt(region.left, y), whole.PixelAt(region.right, y));
    return cut;
}

TEST(ContinuedLevelBackdropTest, AGameContinuedOnLevelTwoShowsLevelTwosBackdrop) {
    ZrTest::TempDir home;
    ZrTest::TempDir shots;
    // CLASSIC on the main menu; later MENU (under the board), QUIT, SAVE AND
    // QUIT; CLASSIC again and CONTINUE on the saved-game sheet.
    const std::string script = Tap(100, 160, 133) + ShotsBothWays(kLevelOneShot, "level1") +
                               ShotsBothWays(kPlayedShot, "played") + Tap(1400, 63, 430) + Tap(1500, 235, 438) +
                               Tap(1600, 160, 358) + Tap(2000, 160, 133) + Tap(2200, 160, 358) +
                               ShotsBothWays(kContinuedShot, "continued") + Line(kContinuedShot + 11, "end");
    std::string error;
    auto parsed = Nuzo::HeadlessScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Nuzo::HeadlessOptions options;
    options.loadingSteps = 1; // the script's steps count from a loaded game
    options.shotsDir = shots.Path();
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZrTest::GeneratedBundleDir();
    Nuzo::HeadlessShell shell(options, *parsed);
    ASSERT_TRUE(shell.Run(Launch, Exit, error)) << error;
    ASSERT_EQ(gAtPlayedShot.level, 2) << "level 2 was not reached by its shot";
    ASSERT_EQ(gAtPlayedShot.state, CBoardLmx2::STATE_IDLE) << "level 2 was not at rest for its shot";
    ASSERT_EQ(gAtContinuedShot.interfaceState, Nuzo::kStatePlaying) << "no game is played at the continued shot";
    ASSERT_LT(gAtContinuedShot.updates, kContinuedShot - kPlayedShot) << "the board is the one played to";
    ASSERT_EQ(gAtContinuedShot.level, 2) << "the game was not continued on level 2";
    ASSERT_EQ(gAtContinuedShot.state, CBoardLmx2::STATE_IDLE) << "the continued game was not at rest";

    for (const Region& region : kBackdropOnly) {
        SCOPED_TRACE(region.orientation);
        const std::string suffix = std::string("-") + region.orientation + ".png";
        const Nuzo::CapturedFrame levelOne = Cut(shots / ("level1" + suffix), region);
        const Nuzo::CapturedFrame played = Cut(shots / ("played" + suffix), region);
        const Nuzo::CapturedFrame continued = Cut(shots / ("continued" + suffix), region);
        ASSERT_GT(played.width, 0) << "the shots are not the size expected";
        EXPECT_NE(ZrTest::GoldenPng::FirstDifference(played, levelOne, 0), "")
            << "level 2 was played over level 1's backdrop";
        EXPECT_EQ(ZrTest::GoldenPng::FirstDifference(continued, played, 0), "")
            << "the continued game shows another backdrop than level 2 had";
    }
}

} // namespace continued_backdrop
