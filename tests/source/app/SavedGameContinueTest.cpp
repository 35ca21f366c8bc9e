// A classic game survives the program: the headless shell plays a few moves
// of a known deal, the game goes to the background (or the program just
// quits), and a second run on the same home folder offers CONTINUE from the
// main menu; continuing brings back the same gems and score, on screen to the
// pixel. A game left through SAVE AND QUIT makes way for a new one that takes
// touches. In a home folder that refuses writes, what the game cannot save is
// said: waiting while the game runs, lost when NEW GAME replaces it or the
// game closes; and on screen, in the game's alert, after SAVE AND QUIT and
// when a new game replaces it. The game that waits in memory is the one a
// later CLASSIC offers and CONTINUE brings back, whatever older file is on
// disk, and the one a save that succeeds writes.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/headless/HeadlessShell.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"
#include "source/interface/Alert.h"
#include "source/board/CBoardLmx2.h"
#include "source/board/SavedGameFiles.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/SaveFailureCheck.h"

#include <filesystem>
#include <sstream>

namespace {

using Nuzo::CBoardLmx2;
using Nuzo::GridMove;
using Nuzo::ZorORAre;

using ZrTest::kGridY;
// From the top of the screen to the bottom of the level bar: score, level,
// gems and bar (the MENU and HINT buttons below are the same in any game).
constexpr int kBoardBottom = 385;

// What a run learnt about its board as the program closed.
struct BoardAtExit {
    bool present = false;
    int state = -1;
    int score = -1;
    int level = -1;
    std::vector<std::string> grid;
    // A saved game was there before the program's own closing saved one.
    bool savedBeforeShutdown = false;
    int interfaceState = -1;
    int mode = -1;
    bool paused = false;
    // The bodies of the alerts up as the program closed.
    std::vector<std::wstring> alerts;
};
BoardAtExit gAtExit;

// The game with the board's glint held off. The glint is cosmetic: it starts
// at random from the shared generator, whose draws differ between the two
// runs, while the pictures compare what the game keeps.
class GameWithoutGlint : public ZorORAre {
public:
    void UpdateFrames() override {
        ZorORAre::UpdateFrames();
        if (mBoard != nullptr) mBoard->mGlintActive = false;
    }
};

void Launch() {
    Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
    auto* app = new GameWithoutGlint();
    app->mFixedBoardSeed = ZrTest::kGameSeed;
    app->Init();
    app->Start();
}

void Exit() {
    auto* app = static_cast<ZorORAre*>(Nuzo::gNuzoAppBase);
    gAtExit = {};
    gAtExit.interfaceState = app->mCurrentState;
    gAtExit.mode = app->mGameMode;
    for (Nuzo::Widget* widget : app->GetWidgetManager()->mWidgets)
        if (auto* alert = dynamic_cast<Nuzo::Alert*>(widget)) gAtExit.alerts.push_back(alert->mBody);
    if (auto* board = dynamic_cast<CBoardLmx2*>(app->mBoard)) {
        gAtExit.present = true;
        gAtExit.state = board->mState;
        gAtExit.score = board->mScore;
        gAtExit.level = board->mLevel;
        gAtExit.grid = ZrTest::RenderGrid(*board);
        gAtExit.paused = board->mPauseCount > 0;
        gAtExit.savedBeforeShutdown = Nuzo::SavedGameFileExists(Nuzo::SavedGameFileName(Nuzo::GetDocumentsDir(), 0));
    }
    app->Shutdown();
    delete app;
}

std::string Touch(int step, const char* phase, int x, int y) {
    std::ostringstream out;
    out << step << " touch " << phase << " " << x << " " << y << "\n";
    return out.str();
}

std::string Tap(int step, int x, int y) { return Touch(step, "began", x, y) + Touch(step + 2, "ended", x, y); }

// A drag from a gem to its neighbour.
std::string Swap(int step, const GridMove& move) {
    const int x = move.col * 40 + 20;
    const int y = kGridY + move.row * 40 + 20;
    return Touch(step, "began", x, y) + Touch(step + 3, "moved", x + 40 * move.dCol, y + 40 * move.dRow) +
           Touch(step + 6, "ended", x + 40 * move.dCol, y + 40 * move.dRow);
}

// The screen from the top to the bottom of the level bar.
Nuzo::CapturedFrame BoardPart(const std::string& png) {
    Nuzo::CapturedFrame frame;
    std::string error;
    EXPECT_TRUE(ZrTest::GoldenPng::Read(png, frame, error)) << error;
    if (frame.height > kBoardBottom) {
        frame.rgba.resize(static_cast<size_t>(frame.width) * kBoardBottom * 4);
        frame.height = kBoardBottom;
    }
    return frame;
}

class SavedGameContinueTest : public ::testing::Test {
protected:
    BoardAtExit RunScript(const std::string& script, const std::string& shots,
                          const Nuzo::HeadlessShell::AppEntry& launch = Launch, const Nuzo::HeadlessShell::AppEntry& exit = Exit,
                          const Nuzo::HeadlessShell::FrameObserver& observer = {}) {
        std::string error;
        auto parsed = Nuzo::HeadlessScript::Parse(script, error);
        EXPECT_TRUE(parsed) << error;
        Nuzo::HeadlessOptions options;
        // The script's steps count from a loaded game: the game sees all of
        // its loading at the first step.
        options.loadingSteps = 1;
        options.shotsDir = shots;
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = ZrTest::GeneratedBundleDir();
        Nuzo::HeadlessShell shell(options, *parsed);
        if (observer) shell.SetFrameObserver(observer);
        EXPECT_TRUE(shell.Run(launch, exit, error)) << error;
        return gAtExit;
    }

    ZrTest::TempDir mHome;
    ZrTest::TempDir mShots;
};

// Two moves of the seed's deal that score, each found on the board as the
// one before it left it.
std::vector<GridMove> TwoScoringMoves() {
    ZrTest::BoardUnderTest reference(0, ZrTest::kGameSeed);
    std::vector<GridMove> moves;
    for (int i = 0; i < 2; ++i) {
        reference.RunUntilRest();
        GridMove move;
        if (!Nuzo::FindFirstMove(reference.board.mGrid, &move)) break;
        moves.push_back(move);
        reference.board.MouseDown(move.col * 40 + 20, move.row * 40 + 20, 1);
        reference.board.MouseDown((move.col + move.dCol) * 40 + 20, (move.row + move.dRow) * 40 + 20, 1);
    }
    return moves;
}

TEST_F(SavedGameContinueTest, AGameLeftByBackgroundOrQuitContinuesWithTheSameBoardAndScore) {
    const std::vector<GridMove> moves = TwoScoringMoves();
    ASSERT_EQ(moves.size(), 2u);
    struct Case {
        const char* what;
        const char* leaving; // the script lines that leave the game
        bool savedInTheBackground;
    };
    const Case cases[] = {
        {"sent to the background, then closed", "1700 background\n1750 end\n", true},
        {"closed while playing", "1750 end\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mHome.Path() + "/");
        std::filesystem::create_directories(mHome.Path());
        // CLASSIC on the main menu; the deal has fallen in well before the
        // first move, and the board is at rest (no hint yet) for the shot.
        const std::string play = Tap(100, 160, 133) + Swap(1000, moves[0]) + Swap(1300, moves[1]) +
                                 "1690 shot played.png\n" + c.leaving;
        const BoardAtExit played = RunScript(play, mShots.Path());
        ASSERT_TRUE(played.present);
        ASSERT_EQ(played.state, CBoardLmx2::STATE_IDLE) << "the moves have not come to rest";
        ASSERT_GT(played.score, 0) << "the moves did not score";
        EXPECT_EQ(played.savedBeforeShutdown, c.savedInTheBackground);
        ASSERT_TRUE(Nuzo::SavedGameFileExists(Nuzo::SavedGameFileName(mHome.Path() + "/", 0))) << "nothing was saved";

        // Again on the same home: CLASSIC asks about the saved game; its
        // CONTINUE (the sheet's middle button) brings the game back.
        const std::string resume = Tap(100, 160, 133) + "300 shot sheet.png\n" + Tap(320, 160, 358) +
                                   "900 shot continued.png\n910 end\n";
        const BoardAtExit continued = RunScript(resume, mShots.Path());
        ASSERT_TRUE(continued.present) << "no game after CONTINUE";
        EXPECT_EQ(continued.grid, played.grid);
        EXPECT_EQ(continued.score, played.score);
        EXPECT_EQ(continued.level, played.level);
        EXPECT_EQ(ZrTest::GoldenPng::FirstDifference(BoardPart(mShots / "continued.png"),
                                                     BoardPart(mShots / "played.png"), 0),
                  "");
    }
}

TEST_F(SavedGameContinueTest, ANewGameTappedWhileTheMenuSlidesInAfterSaveAndQuitTakesTouches) {
    constexpr int kMenuX = 63, kMenuY = 430; // MENU under the board
    struct Case {
        const char* mode;
        int buttonY; // the mode's button on the main menu, at x 160
        int gameMode;
    };
    for (const Case& c : {Case{"action", 217, 1}, Case{"endless", 301, 3}}) {
        SCOPED_TRACE(c.mode);
        std::filesystem::remove_all(mHome.Path() + "/");
        std::filesystem::create_directories(mHome.Path());
        // A classic game; MENU, QUIT, SAVE AND QUIT; the mode's button 1.5 s
        // later while the menu still slides in, and again 2.5 s later; the
        // action game's first tip closed with CONTINUE (in endless this
        // touches a gem); then MENU of the new game.
        const std::string script = Tap(100, 160, 133) + Tap(500, kMenuX, kMenuY) + Tap(600, 235, 438) +
                                   Tap(700, 160, 358) + Tap(850, 160, c.buttonY) + Tap(1100, 160, c.buttonY) +
                                   Tap(1700, 160, 267) + Tap(1900, kMenuX, kMenuY) + "2000 end\n";
        const BoardAtExit end = RunScript(script, mShots.Path());
        EXPECT_EQ(end.mode, c.gameMode) << "the new game is not the one tapped";
        EXPECT_EQ(end.interfaceState, Nuzo::kStateOptionsOverGame) << "the new game's MENU was not answered";
    }
}

// The home folder refuses writes from just after the start (the log is
// open by then) to just after the end.
std::unique_ptr<ZrTest::RefusedWrites> gRefused;

TEST_F(SavedGameContinueTest, InAFolderThatRefusesWritesTheGameSaysWhatWaitsAndThenWhatIsLost) {
    const std::vector<GridMove> moves = TwoScoringMoves();
    ASSERT_EQ(moves.size(), 2u);
    const std::string home = mHome.Path() + "/";
    const std::string game = home + "normal.sav could not be saved (";
    const std::string lostGame = "; lost: the classic game in progress (level 1, ";
    // The game's own alert says it too, naming the file and what is lost.
    const std::wstring alertGame = L"normal.sav could not be saved (";
    const std::wstring alertLost = L"lost: the classic game in progress (level 1, ";
    struct Case {
        const char* what;
        const char* after; // the script after SAVE AND QUIT
        std::vector<std::string> said; // in this order, each once
        std::wstring alertWhy; // of the alert up as the game closes
    };
    const Case cases[] = {
        {"SAVE AND QUIT, then the game closes",
         "1900 end\n",
         {"cannot save " + home + "normal.sav: ", "wait in memory", game, "and the game is closing" + lostGame,
          home + "preferences.txt could not be saved", "lost: the sound and music settings",
          home + "profile.dat could not be saved", "lost: the changes to your statistics",
          home + "turbo_cache could not be saved", "nothing is lost, as it already holds everything"},
         L"), and the game waits in memory for a save that succeeds; if the game closes or a new game starts first"},
        {"NEW GAME offered by CLASSIC after SAVE AND QUIT and its alert's OK",
         "2000 touch began 160 279\n2002 touch ended 160 279\n"
         "2200 touch began 160 133\n2202 touch ended 160 133\n"
         "2400 touch began 160 278\n2402 touch ended 160 278\n2600 end\n",
         {"cannot save " + home + "normal.sav: ", "wait in memory", game,
          "and a new game replaces the one it was to keep" + lostGame, home + "preferences.txt could not be saved",
          home + "profile.dat could not be saved", home + "turbo_cache could not be saved"},
         L"), and a new game replaces the one it was to keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::string skipped;
        const auto launch = [&] {
            Launch();
            gRefused = std::make_unique<ZrTest::RefusedWrites>(mHome.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!gRefused->Refusing()) skipped = gRefused->Why();
        };
        const auto exit = [] {
            Exit();
            gRefused.reset();
        };
        ZrTest::ErrorCapture errors;
        // CLASSIC; two moves; MENU, QUIT, SAVE AND QUIT.
        const std::string script = Tap(100, 160, 133) + Swap(1000, moves[0]) + Swap(1300, moves[1]) +
                                   Tap(1600, 63, 430) + Tap(1700, 235, 438) + Tap(1800, 160, 358) + c.after;
        const BoardAtExit end = RunScript(script, mShots.Path(), launch, exit);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        EXPECT_EQ(end.mode, 0);
        EXPECT_FALSE(Nuzo::SavedGameFileExists(home + "normal.sav"));

        // Standard error and the log say each piece once, in this order; the
        // lost game's line names it once, however often it failed to save.
        const std::string log = mHome.ReadFile("L1_QokLog.txt");
        for (const std::string* text : {&errors.Text(), &log}) {
            size_t at = 0;
            for (const std::string& piece : c.said) {
                EXPECT_EQ(ZrTest::CountOf(*text, piece), 1u) << piece << "\n" << *text;
                const size_t found = text->find(piece, at);
                EXPECT_NE(found, std::string::npos) << "out of order: " << piece << "\n" << *text;
                if (found != std::string::npos) at = found;
            }
        }
        // The first failure, the lost game, and the three files of the end.
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), "zororare: "), 5u) << errors.Text();
        ASSERT_EQ(end.alerts.size(), 1u) << "one alert, the first closed with its OK";
        const std::wstring& alert = end.alerts.front();
        EXPECT_TRUE(alert.starts_with(alertGame)) << alert;
        EXPECT_NE(alert.find(c.alertWhy), std::wstring::npos) << alert;
        EXPECT_NE(alert.find(alertLost), std::wstring::npos) << alert;
    }
}

// The game kept in memory after SAVE AND QUIT failed to save it, as CLASSIC
// finds it again: the score, level and gems of the board left, whether an
// older save of the game is on disk or none; and, once the folder takes
// writes again, the close writes that game and the next run continues it.
struct KeptGame {
    bool seen = false;
    int score = -1;
    int level = -1;
    std::vector<std::string> grid;
    bool olderFileOnDisk = false;
};
KeptGame gKept;

TEST_F(SavedGameContinueTest, TheGameKeptInMemoryAfterAFailedSaveIsTheOneContinuedAndLaterSaved) {
    const std::vector<GridMove> moves = TwoScoringMoves();
    ASSERT_EQ(moves.size(), 2u);
    const std::string home = mHome.Path() + "/";
    constexpr int kKeptStep = 2100; // the alert's OK taken, the menu up
    struct Case {
        const char* what;
        int refuseFrom; // the step writes start to be refused at
        int allowFrom;  // the step they are let through again at; 0: never
    };
    // The background at step 1290 saves the game after its first move: the
    // older file, when the folder still takes writes then.
    const Case cases[] = {
        {"no file on disk", 1, 0},
        {"an older save on disk", 1295, 0},
        {"an older save on disk, the folder writable again before the close", 1295, 2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        gKept = {};
        std::string skipped;
        const auto observe = [&](int steps) {
            auto* app = static_cast<ZorORAre*>(Nuzo::gNuzoAppBase);
            if (!gRefused && steps >= c.refuseFrom && (c.allowFrom == 0 || steps < c.allowFrom)) {
                gRefused = std::make_unique<ZrTest::RefusedWrites>(mHome.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
                if (!gRefused->Refusing()) skipped = gRefused->Why();
            }
            if (gRefused && c.allowFrom != 0 && steps >= c.allowFrom) gRefused.reset();
            auto* board = dynamic_cast<CBoardLmx2*>(app->mBoard);
            if (gKept.seen || steps < kKeptStep || board == nullptr) return;
            gKept = {true, board->mScore, board->mLevel, ZrTest::RenderGrid(*board),
                     Nuzo::SavedGameFileExists(home + "normal.sav")};
        };
        const auto exit = [] {
            Exit();
            gRefused.reset();
        };
        // CLASSIC; a move; the background; a move; a shot of the board;
        // MENU, QUIT, SAVE AND QUIT; the alert's OK; CLASSIC, whose sheet
        // is shot; CONTINUE; a shot of the game continued.
        const std::string script = Tap(100, 160, 133) + Swap(1000, moves[0]) + "1290 background\n" +
                                   Swap(1300, moves[1]) + "1590 shot kept.png\n" + Tap(1600, 63, 430) +
                                   Tap(1700, 235, 438) + Tap(1800, 160, 358) + Tap(2000, 160, 279) +
                                   Tap(2200, 160, 133) + "2390 shot offered.png\n" + Tap(2400, 160, 358) +
                                   "2900 shot continued.png\n2950 end\n";
        const BoardAtExit end = RunScript(script, mShots.Path(), Launch, exit, observe);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        ASSERT_TRUE(gKept.seen);
        EXPECT_EQ(gKept.olderFileOnDisk, c.refuseFrom > 1) << "the older file was not there as the game was kept";
        ASSERT_TRUE(end.present);
        EXPECT_EQ(end.interfaceState, Nuzo::kStatePlaying) << "CONTINUE did not bring a game in";
        EXPECT_FALSE(end.paused) << "the game continued is still paused";
        EXPECT_EQ(end.score, gKept.score);
        EXPECT_EQ(end.level, gKept.level);
        EXPECT_EQ(end.grid, gKept.grid);
        EXPECT_TRUE(end.alerts.empty()) << "a loss was said after CONTINUE";
        EXPECT_EQ(ZrTest::GoldenPng::FirstDifference(BoardPart(mShots / "continued.png"),
                                                     BoardPart(mShots / "kept.png"), 0),
                  "");
        if (c.allowFrom == 0) continue;

        // The close wrote the kept game over the older file: a new run's
        // CLASSIC and CONTINUE bring it back.
        const std::string resume = Tap(100, 160, 133) + Tap(320, 160, 358) + "900 end\n";
        const BoardAtExit continued = RunScript(resume, mShots.Path());
        ASSERT_TRUE(continued.present);
        EXPECT_EQ(continued.score, gKept.score);
        EXPECT_EQ(continued.level, gKept.level);
        EXPECT_EQ(continued.grid, gKept.grid);
    }
}

} // namespace
