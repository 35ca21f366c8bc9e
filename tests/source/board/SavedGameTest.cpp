// Saved games through real files in a temporary folder: what a board writes
// comes back field for field and plays on with the same refills; damaged
// files are refused and leave the new board as dealt; games saved in the
// middle of a clear, a blast, a hyper cube's lightning or a swap load into a
// full board that plays; a continued game shows its own level's backdrop.

#include "tests/source/board/BackdropServices.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/support/TempDir.h"

#include "source/board/SavedGame.h"
#include "source/board/SavedGameFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

// Saves boards to a temporary folder, loads the files into other boards and compares what comes
// back. Boards built on the same folder and mode share one file, so a test plays and saves the
// first, builds a second with another seed, and whatever then matches must have come through the
// file. Some tests decode the bytes directly or overwrite them at fixed offsets. Those offsets
// assume a packed layout: a head of 2518 bytes with the generator state, then the cells, then a
// tail of kTailSize bytes that starts with the board's state.
constexpr size_t kTailSize = 176;

// A board whose saved games go to the folder.
struct SavingBoard : BoardUnderTest {
    // The base has already dealt its board when the folder is set. Dealing thus takes place
    // without this folder, and the saves and loads the tests make afterwards use it.
    SavingBoard(const ZrTest::TempDir& dir, int mode, uint32_t seed) : BoardUnderTest(mode, seed) {
        services.mDocumentsDir = dir.Path();
    }
};

// The mode's file name alone.
std::string FileOf(int mode) { return SavedGameFileName("/", mode).substr(1); }

// Plays the first move the search finds and waits for rest.
void PlayFirstMove(BoardUnderTest& t) {
    // The search depends on the grid alone, so two boards with equal grids get the same move here.
    // A failed assertion leaves just this helper; the calling test runs on.
    GridMove move;
    ASSERT_TRUE(FindFirstMove(t.board.mGrid, &move));
    t.board.MovePiece(t.board.mGrid[move.row][move.col].get(), move.dCol, move.dRow);
    t.RunUntilRest();
}

// Cells are 40 units apart, so the gem in row 2, column 3 must stand at exactly x = 120, y = 80.
// These small whole numbers are exact as floats, which lets a plain comparison catch a gem that is
// still falling or halfway through a swap.
bool BoardIsFullAtRest(const CBoardLmx2& board) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const CPieceLmx2* gem = board.mGrid[row][col].get();
            if (!gem || gem->mX != col * 40.0f || gem->mY != row * 40.0f)
                return false;
        }
    }
    return true;
}

// Encodes a game, decodes it and encodes the result again. Starting from a captured board keeps
// the fields not set below, such as the generator state and the gems, at values the decoder
// accepts.
TEST(SavedGameFileTest, EveryFieldSurvivesAByteExactRoundTrip) {
    BoardUnderTest t(1, 5);
    t.RunUntilRest();
    SavedGame game = t.board.CaptureSavedGame();
    // Distinct values in every field, so a field written in the wrong place
    // or read into the wrong member changes the bytes.
    int next = 1;
    // The fields get 1 to 18 in list order. The values also have to pass the decoder's checks:
    // state becomes 4, below the 10 that is refused as unknown, and levelStartScore becomes 15,
    // well under the levelTarget of 1000 set next.
    for (int32_t* field : {&game.backdropIndex, &game.levelIndex, &game.level, &game.state, &game.barPixels,
                           &game.playSeconds, &game.idleTicks, &game.score, &game.displayScore, &game.gemsCleared,
                           &game.runsThisMove, &game.cascadeCount, &game.bestCascade, &game.bestMovePoints,
                           &game.levelStartScore, &game.nextLevelTarget, &game.powerGemsMade,
                           &game.hyperCubesMade})
        *field = next++;
    game.hyperColor = 5;
    game.levelTarget = 1000;
    game.pointMultiplier = 20.5;
    game.barDrain = 1.25;
    game.drainSpeed = 51.5;
    // Unlike 20.5 or 1.25, the values 0.27 and 0.0013 have no exact binary form, so storing them
    // in fewer bits than a double would change them and show up in the comparison of drainJerk.
    game.drainAccel = 0.27;
    game.drainJerk = 0.0013;
    game.whirlpoolAngle = 2.5f;
    game.transitionProgress = 0.75;
    game.actionTargetBase = 350;
    game.actionTargetStep = 60;
    game.noMoveYet = false;
    game.powerTipShown = true;
    game.gems[9].mIsPower = true;
    game.gems[9].mGlowValue = 0.5;
    // An empty cell is written as its flag byte with no gem after it. That is why the expected
    // size is 220 bytes, one gem, below that of a full board.
    game.hasGem[3] = false;

    const std::vector<uint8_t> bytes = EncodeSavedGame(game);
    EXPECT_EQ(bytes.size(), kFullSavedGameSize - 220);
    SavedGame back;
    std::string why;
    ASSERT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), 1, back, why)) << why;
    // Comparing encodings covers the whole game without listing its members: a field that the
    // decoder dropped or put into another member would change the bytes. The three direct checks
    // after it do not depend on the encoder.
    EXPECT_EQ(EncodeSavedGame(back), bytes);
    EXPECT_EQ(back.hyperColor, game.hyperColor);
    EXPECT_EQ(back.drainJerk, game.drainJerk);
    EXPECT_FALSE(back.hasGem[3]);
}

// The folder may end in a slash or not, and the result has one slash either way. A mode without
// saved games and an empty folder both give an empty name, which callers must treat as no file.
TEST(SavedGameFileTest, FileNamesFollowTheMode) {
    EXPECT_EQ(SavedGameFileName("/docs", 0), "/docs/normal.sav");
    EXPECT_EQ(SavedGameFileName("/docs/", 1), "/docs/timed.sav");
    EXPECT_EQ(SavedGameFileName("/docs", 3), "/docs/endless.sav");
    EXPECT_EQ(SavedGameFileName("/docs", 9), "");
    EXPECT_EQ(SavedGameFileName("", 0), "");
}

class SavedGameModeTest : public ::testing::TestWithParam<int> {};

// The boards are built with seeds 21 and 999, so equal refills after loading show that the
// generator's state came from the file and not from the new board's own deal.
TEST_P(SavedGameModeTest, ALoadedGameContinuesWithTheSameRefills) {
    const int mode = GetParam();
    ZrTest::TempDir dir;
    SavingBoard saved(dir, mode, 21);
    saved.RunUntilRest();
    PlayFirstMove(saved);
    PlayFirstMove(saved);
    // Lets time pass at rest before saving, so that counters and drains that run while the board
    // is idle may differ from their values right after the move. The assertion then makes sure the
    // board is still idle and not in the middle of something else.
    saved.Ticks(250);
    ASSERT_EQ(saved.board.mState, CBoardLmx2::STATE_IDLE);
    ASSERT_TRUE(saved.board.SaveGame());
    EXPECT_TRUE(HasSavedGame(saved.services));
    EXPECT_FALSE(dir.ReadFile(FileOf(mode)).empty());

    SavingBoard loaded(dir, mode, 999);
    ASSERT_TRUE(loaded.board.LoadGame());
    const CBoardLmx2& a = saved.board;
    const CBoardLmx2& b = loaded.board;
    EXPECT_EQ(ZrTest::RenderGrid(b), ZrTest::RenderGrid(a));
    EXPECT_EQ(b.mScore, a.mScore);
    EXPECT_EQ(b.mDisplayScore, a.mDisplayScore);
    EXPECT_EQ(b.mLevel, a.mLevel);
    EXPECT_EQ(b.mPointMultiplier, a.mPointMultiplier);
    EXPECT_EQ(b.mLevelTarget, a.mLevelTarget);
    EXPECT_EQ(b.mNextLevelTarget, a.mNextLevelTarget);
    EXPECT_EQ(b.mBarDrain, a.mBarDrain);
    EXPECT_EQ(b.mDrainSpeed, a.mDrainSpeed);
    EXPECT_EQ(b.mPlaySeconds, a.mPlaySeconds);
    // The saved board was idle, but the loaded one starts out falling. It needs its own run to
    // rest before a move can be played on it.
    EXPECT_EQ(b.mState, CBoardLmx2::STATE_FALLING);

    // The same move on both boards brings the same new gems.
    loaded.RunUntilRest();
    // The grids are equal and at rest, so the search picks the same move for both. Gems drawn to
    // fill the gaps come from the restored generator, and one number drawn too many or too few
    // during the load would make the grids part here.
    PlayFirstMove(saved);
    PlayFirstMove(loaded);
    EXPECT_EQ(ZrTest::RenderGrid(loaded.board), ZrTest::RenderGrid(saved.board));
    EXPECT_EQ(loaded.board.mScore, saved.board.mScore);
}

// These are the three modes whose file names are checked above: normal, timed and endless.
INSTANTIATE_TEST_SUITE_P(Modes, SavedGameModeTest, ::testing::Values(0, 1, 3));

// Takes one good file, damages a copy in one place per case, and expects LoadGame to refuse it
// without having touched the board. A decoder that wrote into the board as it read would fail on
// the cases where the damage sits in the tail, after all the gems.
TEST(SavedGameFileTest, DamagedFilesAreRefusedAndTheDealtBoardStays) {
    ZrTest::TempDir dir;
    SavingBoard source(dir, 0, 8);
    source.RunUntilRest();
    ASSERT_TRUE(source.board.SaveGame());
    const std::string good = dir.ReadFile("normal.sav");
    // The offsets below hold for a board with a gem in every cell, since an empty cell would shift
    // all that follows. The size check guarantees this before any byte is patched.
    ASSERT_EQ(good.size(), kFullSavedGameSize);
    const size_t tail = good.size() - kTailSize;
    // The cells start at 2518 with the first cell's flag byte, so its gem begins at 2519. Within
    // the gem the colour is at 0, the column at 16, the row at 20 and a flag byte at 112.
    const size_t firstGem = 2518 + 1;

    // The fields are packed, so offsets such as 6 or 2519 are not aligned for an int. Copying the
    // bytes avoids an unaligned write.
    auto putInt = [](std::string& bytes, size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); };
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // The values sit just outside what is allowed where a range is tested. The generator has 624
    // words of state, 2496 bytes from offset 10 to 2506, so index 625 is the first beyond the end
    // position 624. Column 3 is a legal column, but it contradicts the first cell, which lies in
    // column 0. A level target of 0 equals the start score of a new game and leaves no distance to
    // cover.
    const Damage damages[] = {
        {"empty file", [](std::string& b) { b.clear(); }},
        {"cut in the generator state", [](std::string& b) { b.resize(100); }},
        {"cut after the head", [](std::string& b) { b.resize(2518); }},
        {"cut after the cells", [&](std::string& b) { b.resize(tail); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"one byte too many", [](std::string& b) { b.push_back('\0'); }},
        {"version 3", [&](std::string& b) { putInt(b, 0, 3); }},
        {"generator index past the state", [&](std::string& b) { putInt(b, 6, 625); }},
        {"generator state all zero", [](std::string& b) { std::memset(&b[10], 0, 2496); }},
        {"negative backdrop", [&](std::string& b) { putInt(b, 2506, -1); }},
        {"negative level", [&](std::string& b) { putInt(b, 2510, -1); }},
        {"cell flag 2", [](std::string& b) { b[2518] = 2; }},
        {"gem colour 7", [&](std::string& b) { putInt(b, firstGem, 7); }},
        {"gem in another column", [&](std::string& b) { putInt(b, firstGem + 16, 3); }},
        {"gem row off the board", [&](std::string& b) { putInt(b, firstGem + 20, 9); }},
        {"gem flag byte 2", [](std::string& b) { b[firstGem + 112] = 2; }},
        {"unknown state", [&](std::string& b) { putInt(b, tail, 10); }},
        {"timed flag on a classic game", [&](std::string& b) { b[tail + 4] = 1; }},
        {"zero multiplier", [&](std::string& b) { std::memset(&b[tail + 25], 0, 8); }},
        {"level target at its start", [&](std::string& b) { putInt(b, tail + 66, 0); }},
        {"hyper cube colour 9", [&](std::string& b) { putInt(b, tail + 58, 9); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case starts from the undamaged bytes, so one damage cannot hide behind another.
        std::string bytes = good;
        damage.apply(bytes);
        dir.WriteFile("normal.sav", bytes);
        SavingBoard fresh(dir, 0, 3);
        // Taken before the load, because the refused load must leave precisely this deal in place,
        // along with score 0 and the first level's target of 500.
        const auto dealt = ZrTest::RenderGrid(fresh.board);
        EXPECT_FALSE(fresh.board.LoadGame());
        EXPECT_EQ(ZrTest::RenderGrid(fresh.board), dealt);
        EXPECT_EQ(fresh.board.mScore, 0);
        EXPECT_EQ(fresh.board.mLevelTarget, 500);
    }
}

// A new folder holds no file, so the first load has to fail without one. The second delete finds
// nothing to remove and must pass quietly.
TEST(SavedGameFileTest, AMissingFileLoadsNothingAndDeletingTwiceIsFine) {
    ZrTest::TempDir dir;
    SavingBoard t(dir, 3, 4);
    EXPECT_FALSE(t.board.LoadGame());
    ASSERT_TRUE(t.board.SaveGame());
    EXPECT_TRUE(dir.Exists("endless.sav"));
    t.board.DeleteSavedGame();
    t.board.DeleteSavedGame();
    EXPECT_FALSE(dir.Exists("endless.sav"));
    EXPECT_FALSE(HasSavedGame(t.services));
}

TEST(SavedGameFileTest, ASaveReplacesTheFileWholeAndLeavesNothingElse) {
    ZrTest::TempDir dir;
    // The old content is longer than a saved game. Writing over it without cutting it off would
    // leave a rest of x's at the end and the wrong size.
    dir.WriteFile("normal.sav", std::string(40000, 'x'));
    SavingBoard t(dir, 0, 4);
    ASSERT_TRUE(t.board.SaveGame());
    EXPECT_EQ(dir.ReadFile("normal.sav").size(), kFullSavedGameSize);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // A helper file used while writing, if there is one, has to be gone or renamed by the time
    // SaveGame returns.
    EXPECT_EQ(entries, 1);
}

// A position with a run of three in the top row; 'a' makes its first gem a
// power gem.
const ZrTest::BoardRows kTopRun = {"00034560", "34560123", "60123456", "23456012",
                                   "56012345", "12345601", "45601234", "01234560"};
// The power gem has colour 0 like its two neighbours, so the run of three still matches and sets
// it off.
const ZrTest::BoardRows kTopRunWithPowerGem = {"a0034560", "34560123", "60123456", "23456012",
                                               "56012345", "12345601", "45601234", "01234560"};
// X is a hyper cube in the top left corner. The gem below it has colour 3, so swapping the two
// aims the cube at that colour.
const ZrTest::BoardRows kCubeInCorner = {"X1234560", "34560123", "60123456", "23456012",
                                         "56012345", "12345601", "45601234", "01234560"};

// Runs the board until the test says stop (or a limit), saves, and loads the
// file into a fresh board, which is then played to rest.
struct MidPlayCase {
    const char* name;
    const ZrTest::BoardRows* rows;
    std::function<void(CBoardLmx2&)> start;
    // Asked before every update. It has to describe a moment that lasts until the next check, or
    // the loop would run past it.
    std::function<bool(const CBoardLmx2&)> saveNow;
};

// Interrupts a move at four awkward moments. In the blast case the gem in row 1, column 0 is not
// part of the top run, so its absence proves that the explosion has begun and not just the
// clearing of the run. The lightning case waits for a second bolt, so the cube's work is under way
// but may be unfinished.
TEST(SavedGameFileTest, GamesSavedMidPlayLoadFullAndPlayable) {
    const MidPlayCase cases[] = {
        {"mid-clear", &kTopRun, [](CBoardLmx2& b) { b.mState = CBoardLmx2::STATE_FALLING; },
         [](const CBoardLmx2& b) { return b.mState == CBoardLmx2::STATE_CLEARING && b.mGrid[0][1] == nullptr; }},
        {"mid-blast", &kTopRunWithPowerGem, [](CBoardLmx2& b) { b.mState = CBoardLmx2::STATE_FALLING; },
         [](const CBoardLmx2& b) { return b.mState == CBoardLmx2::STATE_CLEARING && b.mGrid[1][0] == nullptr; }},
        {"mid-hyper-swap", &kCubeInCorner,
         [](CBoardLmx2& b) { b.SwapPieces(b.mGrid[0][0].get(), b.mGrid[1][0].get()); },
         [](const CBoardLmx2& b) { return b.mState == CBoardLmx2::STATE_LIGHTNING && b.mLightnings.size() > 1; }},
        {"hyper swap on its way", &kCubeInCorner,
         [](CBoardLmx2& b) { b.SwapPieces(b.mGrid[0][0].get(), b.mGrid[1][0].get()); },
         [](const CBoardLmx2& b) { return b.mState == CBoardLmx2::STATE_SWAP && b.mSwapAngle > 100; }},
    };
    for (const MidPlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir dir;
        SavingBoard t(dir, 0, 6);
        ZrTest::SetGrid(t.board, *c.rows);
        c.start(t.board);
        int ticks = 0;
        // Stops at the wanted moment or after 2000 ticks. The assertion after it tells the two
        // apart and prints the grid if the moment never came.
        while (!c.saveNow(t.board) && ticks++ < 2000)
            t.board.Update();
        ASSERT_TRUE(c.saveNow(t.board)) << ZrTest::GridText(t.board);
        // Read before saving, because SaveGame can settle the live board, as the test of a
        // rejected swap shows.
        const int hyperColor = t.board.mHyperColor;
        ASSERT_TRUE(t.board.SaveGame());

        SavingBoard loaded(dir, 0, 7);
        ASSERT_TRUE(loaded.board.LoadGame());
        EXPECT_EQ(loaded.board.mHyperColor, hyperColor);
        loaded.RunUntilRest();
        EXPECT_EQ(loaded.board.mState, CBoardLmx2::STATE_IDLE) << ZrTest::GridText(loaded.board);
        EXPECT_TRUE(BoardIsFullAtRest(loaded.board)) << ZrTest::GridText(loaded.board);
        // Gems caught by lightning when the game was saved must not keep that mark once the loaded
        // board has come to rest. The null check keeps an empty cell, already reported above, from
        // being dereferenced.
        for (auto& row : loaded.board.mGrid)
            for (const std::unique_ptr<CPieceLmx2>& gem : row)
                ASSERT_TRUE(gem == nullptr || (!gem->mIsElectrified && gem->mHyperState == 0));
    }
}

// Saves while two gems travel back after a swap that made no match. Neither the file nor the live
// board may keep the exchanged order.
TEST(SavedGameFileTest, ARejectedSwapOnItsWayBackIsSavedUnmade) {
    ZrTest::TempDir dir;
    SavingBoard t(dir, 0, 6);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mState = CBoardLmx2::STATE_IDLE;
    t.board.SwapPieces(t.board.mGrid[0][0].get(), t.board.mGrid[0][1].get());
    // Waits until the way back is well begun, with the angle past 60, so that both gems are off
    // their cells when the save happens.
    for (int i = 0; i < 2000 && !(t.board.mState == CBoardLmx2::STATE_SWAP_BACK && t.board.mSwapAngle > 60); ++i)
        t.board.Update();
    ASSERT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP_BACK);
    ASSERT_TRUE(t.board.SaveGame());
    // The live board has settled too.
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    EXPECT_EQ(ZrTest::RenderGrid(t.board), std::vector<std::string>(ZrTest::kStuckPosition.begin(),
                                                                    ZrTest::kStuckPosition.end()));
    EXPECT_TRUE(BoardIsFullAtRest(t.board));
    const std::string bytes = dir.ReadFile("normal.sav");
    int32_t state = -1;
    // The state is the first int of the tail. Reading it straight from the file shows that the
    // settled state was written, not merely restored by the load.
    std::memcpy(&state, bytes.data() + bytes.size() - kTailSize, 4);
    EXPECT_EQ(state, CBoardLmx2::STATE_IDLE);

    SavingBoard loaded(dir, 0, 7);
    ASSERT_TRUE(loaded.board.LoadGame());
    EXPECT_EQ(ZrTest::RenderGrid(loaded.board), ZrTest::RenderGrid(t.board));
}

// A level transition is not resumed after loading but completed: the board comes up on level 2,
// with the score of 600 as the new start and 600 + 975 = 1575 as the target.
TEST(SavedGameFileTest, AGameSavedInTheWhirlpoolLoadsOnTheNextLevel) {
    ZrTest::TempDir dir;
    SavingBoard t(dir, 0, 9);
    t.RunUntilRest();
    // The score is put past the first level's target of 500, with the displayed score level with
    // it, as it would be when the whirlpool starts.
    t.board.mScore = t.board.mDisplayScore = 600;
    t.board.DoWhirlpool();
    t.Ticks(30);
    ASSERT_TRUE(t.board.SaveGame());

    SavingBoard loaded(dir, 0, 10);
    ASSERT_TRUE(loaded.board.LoadGame());
    EXPECT_EQ(loaded.board.mLevel, 2);
    EXPECT_EQ(loaded.board.mLevelStartScore, 600);
    EXPECT_EQ(loaded.board.mLevelTarget, 600 + 975);
    EXPECT_EQ(loaded.board.mFallDelay, 200);
    EXPECT_EQ(loaded.board.mState, CBoardLmx2::STATE_FALLING);
    // The file was rewritten at once with the new level.
    const std::string bytes = dir.ReadFile("normal.sav");
    int32_t level = 0;
    // The level number is the last int of the head, right before the cells at 2518. Without the
    // rewrite the file would still hold level 1, and a second load would have to finish the same
    // transition again.
    std::memcpy(&level, bytes.data() + 2514, 4);
    EXPECT_EQ(level, 2);
}

// The backdrop index a saved-game file holds: the one after the backdrop shown.
int StoredBackdrop(const ZrTest::TempDir& dir, int mode) {
    // Decoding uses EXPECT because ASSERT cannot be used in a function that returns a value. After
    // a failure the index returned is whatever the game holds then.
    const std::string bytes = dir.ReadFile(FileOf(mode));
    SavedGame game;
    std::string why;
    EXPECT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), mode, game, why)) << why;
    return game.backdropIndex;
}

// A classic or action game continued on level 2 shows level 2's backdrop:
// saved at rest there, or in the transition to it before or after its
// tunnel brought the new backdrop; loaded into a new board, also one whose
// first update (the application's change of screen runs one before the load)
// has shown level 1's backdrop and is loading the next on the worker thread.
// A load that rewrites the file (the transition finished) keeps what it
// shows.
TEST(SavedGameFileTest, AContinuedGameShowsItsLevelsBackdrop) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(CBoardLmx2&)> playToSave;
        bool updatedFirst;
    };
    // Puts the board on level 2 without playing the transition. The backdrop moves on first,
    // taking the index from 1 to 2, and then the whirlpool is ended.
    const auto onLevelTwo = [](CBoardLmx2& b) {
        b.AdvanceBackdrop(); // what the transition's tunnel does
        b.EndWhirlpool(true);
    };
    // Builds a step for the case table. The flag is captured by value because the inner function
    // outlives this call.
    const auto inTheWhirlpool = [](bool tunnelDone) {
        return [tunnelDone](CBoardLmx2& b) {
            b.mScore = b.mDisplayScore = 600;
            b.DoWhirlpool();
            // The index names the next backdrop, so it stays 1 until the tunnel brings the new
            // one. With tunnelDone the loop runs while it is still 1, up to 1000 ticks; otherwise
            // it runs 30 ticks, which is before the tunnel.
            for (int tick = 0; tick < 1000 && (tunnelDone ? b.mBackdropIndex == 1 : tick < 30); ++tick)
                b.Update();
        };
    };
    const Case cases[] = {
        {"on level 2, loaded before any update", 0, onLevelTwo, false},
        {"on level 2, loaded after an update", 0, onLevelTwo, true},
        {"action, on level 2, loaded after an update", 1, onLevelTwo, true},
        {"in the whirlpool before the tunnel", 0, inTheWhirlpool(false), true},
        {"action, in the whirlpool before the tunnel", 1, inTheWhirlpool(false), true},
        {"in the whirlpool after the tunnel's backdrop", 0, inTheWhirlpool(true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir dir;
        ZrTest::BackdropServices services(c.mode);
        services.mDocumentsDir = dir.Path();
        {
            CBoardLmx2 played(services, 9);
            played.ShowNow();
            // Drops the wait before the first gems fall, so the board reaches rest well within the
            // 2000 ticks.
            played.mFallDelay = 0;
            for (int tick = 0; tick < 2000 && played.mState != CBoardLmx2::STATE_IDLE; ++tick)
                played.Update();
            ASSERT_EQ(played.mBackdropIndex, 1) << "level 1 shows backdrop 0";
            c.playToSave(played);
            ASSERT_TRUE(played.SaveGame());
            // The worker may still be loading for this board, which is destroyed at the end of the
            // block. Waiting also keeps a late load out of the list checked below.
            services.mWorker.WaitForTask();
        }
        CBoardLmx2 continued(services, 10);
        continued.ShowNow();
        if (c.updatedFirst) {
            continued.Update();
            ASSERT_FALSE(continued.mNeedBackdrop) << "the update loaded no backdrop";
        }
        // The worker may still be loading into the board: LoadGame waits.
        ASSERT_TRUE(continued.LoadGame());
        // Loads made up to here belong to the played board or to the first update. Clearing the
        // list after LoadGame, when the worker is done, leaves those that follow from the
        // continued game.
        services.mLoads.clear();
        continued.Update();
        services.mWorker.WaitForTask();
        EXPECT_EQ(continued.mLevel, 2);
        // Image names count from 1, so backdrop 1, which level 2 shows, is landscape2, in a
        // horizontal and a vertical version. A board that kept level 1's backdrop or skipped one
        // would request other names.
        EXPECT_EQ(services.mLoads, (std::vector<std::string>{"landscape2h", "landscape2v", "landscape3h",
                                                             "landscape3v"}))
            << "level 2's pair at once, then level 3's in the background";
        EXPECT_EQ(continued.mBackdropIndex, 2);
        // Where the game was saved before the tunnel, the file first held index 1. It can read 2
        // here because the load finished the transition and wrote the file again.
        EXPECT_EQ(StoredBackdrop(dir, c.mode), 2);
    }
}

// A game saved once its end has begun comes back marked as already processed, so loading it does
// not enter the score of 4321 a second time. The loaded board has services of its own, where a new
// entry would show in mLastHighScorePos.
TEST(SavedGameFileTest, AGameSavedDuringItsEndIsNotRecordedAgain) {
    ZrTest::TempDir dir;
    SavingBoard t(dir, 0, 9);
    t.RunUntilRest();
    t.board.mScore = 4321;
    t.board.EndGameNoMoves();
    ASSERT_TRUE(t.board.SaveGame());

    SavingBoard loaded(dir, 0, 10);
    ASSERT_TRUE(loaded.board.LoadGame());
    EXPECT_TRUE(loaded.board.mEndInfoProcessed);
    EXPECT_EQ(loaded.services.mLastHighScorePos, 0);
}

} // namespace
