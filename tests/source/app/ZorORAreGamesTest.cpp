// A classic game inside the running application: the main menu starts it, the
// board takes slot 4 and the playing state, and touches reach the board
// through the widget tree. The deal is fixed by the application's board seed,
// so the test knows every gem before the game starts.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/headless/HeadlessShell.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreBoardServices.h"
#include "Resources/Resources.h"
#include "source/board/CBoardLmx2.h"
#include "source/profile/Profile.h"
#include "source/standins/BoardStandIn.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/board/BoardTestSupport.h"

#include <algorithm>
#include <sstream>

namespace {

using Nuzo::CBoardLmx2;
using Nuzo::GridMove;
using Nuzo::ZorORAre;

using ZrTest::kGridY;
using ZrTest::kGridX;

// The colours of the seed's deal, as a board made directly deals them.
std::vector<std::string> DealOf(uint32_t seed) {
    ZrTest::BoardUnderTest reference(0, seed);
    return ZrTest::RenderGrid(reference.board);
}

// A swap that makes no run, of a gem that has a run elsewhere (so the touch
// help keeps the touched gem selected).
bool FindBadMove(Nuzo::GemGrid& grid, GridMove* move) {
    for (int row = 0; row < Nuzo::kBoardCells; ++row)
        for (int col = 0; col < Nuzo::kBoardCells; ++col)
            for (auto [dCol, dRow] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!Nuzo::OnBoard(col + dCol, row + dRow)) continue;
                if (Nuzo::BestMoveValue(grid, col, row) > 2 && Nuzo::MoveValue(grid, col, row, dCol, dRow) <= 2) {
                    *move = {col, row, dCol, dRow};
                    return true;
                }
            }
    return false;
}

std::string TapAt(int step, int col, int row) {
    const int x = kGridX + col * 40 + 20;
    const int y = kGridY + row * 40 + 20;
    std::ostringstream out;
    out << step << " touch began " << x << " " << y << "\n" << step << " touch ended " << x << " " << y << "\n";
    return out.str();
}

std::string SwapAt(int step, const GridMove& move) {
    return TapAt(step, move.col, move.row) + TapAt(step + 5, move.col + move.dCol, move.row + move.dRow);
}

// One update step of the board as the test sees it.
struct BoardSample {
    int step;
    int state;
    int score;
    int fallingGems;
    std::vector<std::string> grid;
};

// The real game with a recording seam: every update step it notes the board,
// and it notes every sound played.
class RecordingGame : public ZorORAre {
public:
    void UpdateFrames() override {
        ZorORAre::UpdateFrames();
        auto* board = dynamic_cast<CBoardLmx2*>(mBoard);
        if (board == nullptr) return;
        int falling = 0;
        for (auto& row : board->mGrid)
            for (const std::unique_ptr<Nuzo::CPieceLmx2>& gem : row) falling += gem != nullptr && gem->mFallVelocity != 0;
        sSamples.push_back({mUpdateCount, board->mState, board->mScore, falling, ZrTest::RenderGrid(*board)});
    }
    void PlaySample(int id, int pan) override {
        sSounds.push_back({mUpdateCount, id});
        ZorORAre::PlaySample(id, pan);
    }
    static std::vector<BoardSample> sSamples;
    static std::vector<std::pair<int, int>> sSounds; // (step, sound id)
};
std::vector<BoardSample> RecordingGame::sSamples;
std::vector<std::pair<int, int>> RecordingGame::sSounds;

void LaunchRecordingGame() {
    Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
    auto* app = new RecordingGame();
    app->mFixedBoardSeed = ZrTest::kGameSeed;
    app->Init();
    app->Start();
    // A player past the beginner tips: the bad swap opens no alert that would
    // hold the game.
    app->mProfile->DisableHint(0);
}

void ExitRecordingGame() {
    Nuzo::gNuzoAppBase->Shutdown();
    delete Nuzo::gNuzoAppBase;
}

// The first sample at or after the step.
const BoardSample* SampleAt(int step) {
    for (const BoardSample& sample : RecordingGame::sSamples)
        if (sample.step >= step) return &sample;
    return nullptr;
}

class ZorORAreGamesShellTest : public ::testing::Test {
protected:
    ZrTest::TempDir mHome;
    ZrTest::TempDir mShots;
};

TEST_F(ZorORAreGamesShellTest, ScriptedTouchesSwapGemsOnTheClassicBoard) {
    const std::vector<std::string> deal = DealOf(ZrTest::kGameSeed);
    ZrTest::BoardUnderTest reference(0, ZrTest::kGameSeed);
    GridMove good, bad;
    ASSERT_TRUE(Nuzo::FindFirstMove(reference.board.mGrid, &good));
    ASSERT_TRUE(FindBadMove(reference.board.mGrid, &bad));

    constexpr int kBadSwapStep = 1000;
    constexpr int kGoodSwapStep = 1200;
    constexpr int kEndStep = 1800;
    // CLASSIC on the main menu, once the menu has come in.
    const std::string script = "100 touch began 160 133\n105 touch ended 160 133\n"
                               + SwapAt(kBadSwapStep, bad) + SwapAt(kGoodSwapStep, good) + "1800 end\n";
    std::string error;
    auto parsed = Nuzo::HeadlessScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Nuzo::HeadlessOptions options;
    // The script's steps count from a loaded game: the game sees all of
    // its loading at the first step.
    options.loadingSteps = 1;
    options.shotsDir = mShots.Path();
    options.documentsDir = mHome.Path() + "/";
    options.resourceDir = ZrTest::GeneratedBundleDir();
    RecordingGame::sSamples.clear();
    RecordingGame::sSounds.clear();
    Nuzo::HeadlessShell shell(options, *parsed);
    ASSERT_TRUE(shell.Run(LaunchRecordingGame, ExitRecordingGame, error)) << error;

    // The tap on the menu started the game; the deal fell in and came to rest.
    const BoardSample* beforeBad = SampleAt(kBadSwapStep - 1);
    ASSERT_NE(beforeBad, nullptr) << "no game started";
    EXPECT_EQ(beforeBad->state, CBoardLmx2::STATE_IDLE);
    EXPECT_EQ(beforeBad->grid, deal);
    EXPECT_EQ(beforeBad->score, 0);

    // The bad swap turns and turns back: same gems, no points, the bad sound.
    const BoardSample* beforeGood = SampleAt(kGoodSwapStep - 1);
    ASSERT_NE(beforeGood, nullptr);
    bool swappedBack = false;
    for (const BoardSample& s : RecordingGame::sSamples)
        swappedBack |= s.step > kBadSwapStep && s.step < kGoodSwapStep && s.state == CBoardLmx2::STATE_SWAP_BACK;
    EXPECT_TRUE(swappedBack);
    EXPECT_EQ(beforeGood->state, CBoardLmx2::STATE_IDLE);
    EXPECT_EQ(beforeGood->grid, deal);
    EXPECT_EQ(beforeGood->score, 0);
    EXPECT_TRUE(std::any_of(RecordingGame::sSounds.begin(), RecordingGame::sSounds.end(), [](auto sound) {
        return sound.first > kBadSwapStep && sound.first < kGoodSwapStep && sound.second == Nuzo::SOUND_BAD;
    }));

    // The good swap scores, the run is cleared and the gems above it fall.
    bool fell = false;
    for (const BoardSample& s : RecordingGame::sSamples)
        fell |= s.step > kGoodSwapStep && s.state == CBoardLmx2::STATE_FALLING && s.fallingGems > 0;
    EXPECT_TRUE(fell);
    const BoardSample& last = RecordingGame::sSamples.back();
    EXPECT_GE(last.step, kEndStep);
    EXPECT_EQ(last.state, CBoardLmx2::STATE_IDLE);
    EXPECT_GT(last.score, 0);
    // The same swap made on a board of the same seed directly ends the same.
    reference.RunUntilRest();
    reference.board.MouseDown(good.col * 40 + 20, good.row * 40 + 20, 1);
    reference.board.MouseDown((good.col + good.dCol) * 40 + 20, (good.row + good.dRow) * 40 + 20, 1);
    reference.RunUntilRest();
    EXPECT_EQ(last.grid, ZrTest::RenderGrid(reference.board));
    EXPECT_EQ(last.score, reference.board.mScore);
}

} // namespace

namespace {

class ZorORAreGamesTest : public ZrTest::GameAppFixture {
protected:
    ZorORAre& LoadedGame() {
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        app.mFixedBoardSeed = ZrTest::kGameSeed;
        return app;
    }
    static Nuzo::ZorORAreBoardScreen* BoardScreen(ZorORAre& app) {
        return dynamic_cast<Nuzo::ZorORAreBoardScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_BOARD]);
    }
    // Frames until the board has slid in, at most five seconds of them.
    void RunUntilShown(Nuzo::Board& board) {
        for (int frame = 0; frame < 150 && board.mShowState != Nuzo::Board::SHOW_SHOWN; ++frame) Frame();
    }
};

TEST_F(ZorORAreGamesTest, NewGameReplacesTheStandInWithAClassicBoardInThePlayingState) {
    ZorORAre& app = LoadedGame();
    Nuzo::InterfaceWidget* standIn = app.mInterfaceWidgets[ZorORAre::SLOT_BOARD];
    ASSERT_NE(dynamic_cast<Nuzo::BoardStandIn*>(standIn), nullptr);
    app.NewGame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    EXPECT_EQ(standIn->mParent, nullptr) << "the stand-in left the tree (and is freed after the step)";
    Nuzo::ZorORAreBoardScreen* screen = BoardScreen(app);
    ASSERT_NE(screen, nullptr);
    auto* board = dynamic_cast<CBoardLmx2*>(app.mBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(screen->GetBoard(), board);
    EXPECT_EQ(board->mParent, screen);
    EXPECT_EQ(screen->mZOrder, Nuzo::gWidgetZOrder[ZorORAre::SLOT_BOARD]);
    for (int frame = 0; frame < 30 && app.mTransactionCount > 0; ++frame) Frame(); // the menu fades out
    std::vector<Nuzo::Widget*> drawn(app.mWidgetManager->mWidgets.begin(), app.mWidgetManager->mWidgets.end());
    EXPECT_EQ(drawn, (std::vector<Nuzo::Widget*>{screen, app.mInterfaceWidgets[ZorORAre::SLOT_OVERLAY]}));
    EXPECT_EQ(ZrTest::RenderGrid(*board), DealOf(ZrTest::kGameSeed)) << "the application's seed made the deal";
    EXPECT_EQ(board->mGridRect.mX, kGridX);
    EXPECT_EQ(board->mGridRect.mY, kGridY);
    EXPECT_TRUE(board->mClassicMode);
    RunUntilShown(*board);
    EXPECT_EQ(board->mShowState, Nuzo::Board::SHOW_SHOWN);
    EXPECT_TRUE(board->mVisible);
}

TEST_F(ZorORAreGamesTest, ANewGameDuringPlayBringsInAFreshBoard) {
    ZorORAre& app = LoadedGame();
    app.NewGame();
    Frame();
    const int gamesBefore = app.mProfile->mGamesPlayed;
    app.NewGame();
    Nuzo::ZorORAreBoardScreen* screen = BoardScreen(app);
    ASSERT_NE(screen, nullptr);
    for (int frame = 0; frame < 3; ++frame) Frame(); // the old board is freed
    EXPECT_EQ(app.mProfile->mGamesPlayed, gamesBefore + 1) << "the old board was left before its first move";
    EXPECT_EQ(screen->mParent, app.mWidgetManager.get());
    EXPECT_FALSE(screen->mDisabled);
    RunUntilShown(*app.mBoard);
    EXPECT_EQ(app.mBoard->mShowState, Nuzo::Board::SHOW_SHOWN);
}

TEST_F(ZorORAreGamesTest, AScreenOnTopPausesTheBoardAndItsLeavingResumesIt) {
    ZorORAre& app = LoadedGame();
    app.NewGame();
    Nuzo::Board& board = *app.mBoard;
    RunUntilShown(board);
    app.GotoInterfaceState(Nuzo::kStateOptionsOverGame);
    EXPECT_EQ(board.mPauseCount, 1);
    EXPECT_EQ(board.mVisiblePauseCount, 1);
    EXPECT_EQ(board.mShowState, Nuzo::Board::SHOW_HIDING);
    app.GotoInterfaceState(Nuzo::kStatePlaying);
    EXPECT_EQ(board.mPauseCount, 0);
    EXPECT_EQ(board.mShowState, Nuzo::Board::SHOW_SHOWING);
    RunUntilShown(board);
    EXPECT_EQ(board.mShowState, Nuzo::Board::SHOW_SHOWN);
}

TEST_F(ZorORAreGamesTest, TheBoardScreenPlacesTheGridForEachScreen) {
    struct Row {
        const char* name;
        int width, height, landscape;
        int boardWidth, boardHeight, gridX, gridY;
    } rows[] = {
        {"phone portrait", 320, 480, 0, 320, 480, 0, 45},
        {"phone landscape", 320, 480, 1, 480, 320, 137, 0},
        {"tablet portrait", 768, 1024, 0, 768, 1024, 224, 269},
        {"tablet landscape", 1024, 768, 1, 1024, 768, 457, 224},
    };
    ZorORAre& app = Constructed();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::RecordingBoardServices services;
        auto owned = std::make_unique<CBoardLmx2>(services, ZrTest::kGameSeed);
        CBoardLmx2* board = owned.get();
        Nuzo::ZorORAreBoardScreen screen(&app, std::move(owned));
        screen.Resize(0, 0, row.width, row.height);
        screen.SetupForState(Nuzo::kStatePlaying, 1, row.landscape);
        EXPECT_EQ(board->mWidth, row.boardWidth);
        EXPECT_EQ(board->mHeight, row.boardHeight);
        EXPECT_EQ(board->mGridRect.mX, row.gridX);
        EXPECT_EQ(board->mGridRect.mY, row.gridY);
        EXPECT_EQ(board->mLandscape, row.landscape != 0);
    }
}

TEST_F(ZorORAreGamesTest, BoardServicesKeepHintsAndBestLevelsInTheProfile) {
    ZorORAre& app = LoadedGame();
    Nuzo::ZorORAreBoardServices& services = *app.mBoardServices;
    Nuzo::Profile& profile = *app.mProfile;
    EXPECT_TRUE(services.WantsHint(1));
    services.DisableHint(1);
    EXPECT_FALSE(profile.WantsHint(1));
    services.SetBestLevel(0, 3);
    services.SetBestLevel(3, 5);
    services.SetBestLevel(9, 7); // the profile keeps no best level for the one-minute mode
    EXPECT_EQ(profile.mStats[9], 3);
    EXPECT_EQ(profile.mStats[12], 5);
    EXPECT_EQ(services.BestLevel(3), 5);
    EXPECT_EQ(services.BestLevel(9), 0);
    EXPECT_EQ(services.Tuning().classicTargetBase, app.mClassicTargetBase);
    EXPECT_EQ(services.Tuning().moveGraceCap, app.mActionFallCap);
}

} // namespace
