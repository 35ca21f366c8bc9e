// FindSets on fixed positions: which gems clear, which become power gems or
// hyper cubes, the points of every run and the sounds of the call.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;

constexpr int kNow = 10;
constexpr int kMovedStamp = 5;

// One position and the full outcome of a single FindSets call. Rows run top to bottom; a digit is
// a colour, a lower-case letter a power gem (a matches the 0s) and X a hyper cube. In the expected
// grid a star is a gem cleared by its run and a dot one cleared by a blast, even inside a run: a
// power gem at column 2 of row 7 dots columns 1 to 3 of rows 6 and 7.
struct SetsCase {
    const char* name;
    BoardRows grid;
    // Decides where a straight run of four or more leaves its special gem. With no entry it is the
    // integer middle: columns 0 to 5 give (0 + 5) / 2 = 2, columns 0 to 3 give 1. Gems that share
    // one stamp also fall back to the middle, row 5 for rows 3 to 7.
    std::vector<std::pair<int, int>> moved; // (col, row) of the newest-moved gems
    // Sets the chain index of the first run found. Index 0 adds nothing, 1 adds 10, 3 adds 30 and
    // 9 adds 200. Later runs of the same call count on from there, so two separate threes score 10
    // + 20 = 30.
    int runsBefore;                          // mRunsThisMove when the call starts
    // Picks the combo sound, one above the count but at most six: 0 gives SOUND_COMBO_1, 2 gives
    // SOUND_COMBO_3 and 7 gives SOUND_COMBO_6.
    int cascadeCount;
    // Applied after the chain bonus: a run of four at index 1 scores (20 + 10) * 1.5 = 45.
    double multiplier;
    bool found;
    // The score of the whole call. Straight runs of three, four, five and six are worth 10, 20, 30
    // and 50 before the chain bonus; a blast adds 20 in these positions, and a power gem caught by
    // it another 40.
    int points;
    BoardRows after;
    // Order counts: the runs' sound, then a cube's creation, then the combo. Making a power gem
    // selects SOUND_MULTISHOT even when two runs meet, as in the L shape; otherwise a second run
    // turns SOUND_TRANSFER into SOUND_TRANSFER_BIG. An int copied here would keep whatever the
    // global held during static initialisation, hence the addresses.
    std::vector<const int*> sounds; // the sound globals, read when the case runs
};

// A background with no run anywhere; each case overwrites a few cells.
// "34563456" / "56345634" alternate.

const SetsCase kCases[] = {
    {"run of three", {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00045634"},
     {}, 0, 0, 1.0, true, 10,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "***45634"},
     {&SOUND_TRANSFER, &SOUND_COMBO_1}},
    {"run of four makes a power gem where the swapped gem landed",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00005634"},
     {{2, 7}}, 0, 0, 1.0, true, 20,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "**a*5634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"run of five makes a hyper cube at the moved gem",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00000634"},
     {{3, 7}}, 0, 0, 1.0, true, 30,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "***X*634"},
     {&SOUND_TRANSFER, &SOUND_HYPERGEM_CREATE, &SOUND_COMBO_1}},
    {"run of six unmoved puts the cube at the integer middle",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00000034"},
     {}, 0, 0, 1.0, true, 50,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "**X***34"},
     {&SOUND_TRANSFER, &SOUND_HYPERGEM_CREATE, &SOUND_COMBO_1}},
    {"vertical five fallen together: cube in the middle of them",
     {"34563456", "56345634", "34563456", "56305634", "34503456", "56305634", "34503456", "56305634"},
     {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}, 0, 0, 1.0, true, 30,
     {"34563456", "56345634", "34563456", "563*5634", "345*3456", "563X5634", "345*3456", "563*5634"},
     {&SOUND_TRANSFER, &SOUND_HYPERGEM_CREATE, &SOUND_COMBO_1}},
    {"L shape: the shared corner becomes a power gem",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "06345634", "04563456", "00045634"},
     {}, 0, 0, 1.0, true, 30,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "*6345634", "*4563456", "a**45634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"T shape", {"34563456", "56345634", "34563456", "56345634", "34563456", "50345634", "30563456", "00045634"},
     {}, 0, 0, 1.0, true, 30,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "5*345634", "3*563456", "*a*45634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"plus shape", {"34563456", "56345634", "34563456", "56345634", "34563456", "50345634", "00063456", "50345634"},
     {}, 0, 0, 1.0, true, 30,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "5*345634", "*a*63456", "5*345634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"two separate runs in one call",
     {"11163456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00045634"},
     {}, 0, 0, 1.0, true, 30,
     {"***63456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "***45634"},
     {&SOUND_TRANSFER_BIG, &SOUND_COMBO_1}},
    {"chain index and combo sound carry across cascades",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00045634"},
     {}, 3, 2, 1.0, true, 40,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "***45634"},
     {&SOUND_TRANSFER, &SOUND_COMBO_3}},
    {"tenth run of a move scores the capped chain bonus; sixth refill caps the combo",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00045634"},
     {}, 9, 7, 1.0, true, 210,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "***45634"},
     {&SOUND_TRANSFER, &SOUND_COMBO_6}},
    {"multiplier truncates the points",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00005634"},
     {}, 1, 0, 1.5, true, 45,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "*a**5634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"power gem made in one pass and matched in the other stays",
     {"34563456", "56345634", "34563456", "56345634", "04563456", "06345634", "04563456", "00045634"},
     {{0, 7}}, 0, 0, 1.0, true, 40,
     {"34563456", "56345634", "34563456", "56345634", "*4563456", "*6345634", "*4563456", "a**45634"},
     {&SOUND_MULTISHOT, &SOUND_COMBO_1}},
    {"a cube made earlier in the call counts in length but is not cleared",
     {"34563456", "56345634", "34563456", "56305634", "34503456", "50005634", "34503456", "56305634"},
     {}, 0, 0, 1.0, true, 50,
     {"34563456", "56345634", "34563456", "563*5634", "345*3456", "5**X5634", "345*3456", "563*5634"},
     {&SOUND_TRANSFER_BIG, &SOUND_HYPERGEM_CREATE, &SOUND_COMBO_1}},
    {"run of five setting off a power gem beside its centre makes no cube",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "00a00634"},
     {{3, 7}}, 0, 0, 1.0, true, 50,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "3...3456", "*...*634"},
     {&SOUND_TRANSFER, &SOUND_COMBO_1}},
    {"a blast catches a power gem: it is primed and scores 40",
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "3g563456", "a0045634"},
     {}, 0, 0, 1.0, true, 30 + 40,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", ".g563456", "..*45634"},
     {&SOUND_TRANSFER, &SOUND_COMBO_1}},
    {"hyper cubes never match", {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "XXX45634"},
     {}, 0, 0, 1.0, false, 0,
     {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456", "XXX45634"},
     {}},
};

class BoardFindSetsTest : public ::testing::TestWithParam<SetsCase> {};

TEST_P(BoardFindSetsTest, MarksScoresAndSounds) {
    const SetsCase& row = GetParam();
    ZrTest::BoardUnderTest t;
    ZrTest::SetGrid(t.board, row.grid);
    t.board.mUpdateCount = kNow;
    t.board.mPointMultiplier = row.multiplier;
    t.board.mRunsThisMove = row.runsBefore;
    t.board.mCascadeCount = row.cascadeCount;
    // The pair is column first but the grid is indexed row first, so {2, 7} is mGrid[7][2].
    for (auto [col, r] : row.moved)
        t.board.mGrid[r][col]->mMoveStamp = kMovedStamp;
    // The log is compared as an exact list, so sounds from setting up the board must not be in it.
    t.services.mSounds.clear();

    bool found = t.board.FindSets();

    EXPECT_EQ(found, row.found);
    EXPECT_EQ(t.board.mScore, row.points);
    std::vector<std::string> expected(row.after.begin(), row.after.end());
    EXPECT_EQ(ZrTest::RenderGrid(t.board), expected) << ZrTest::GridText(t.board);
    std::vector<int> expectedSounds;
    for (const int* sound : row.sounds) expectedSounds.push_back(*sound);
    EXPECT_EQ(t.services.SoundIds(), expectedSounds);
}

INSTANTIATE_TEST_SUITE_P(Positions, BoardFindSetsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique in the suite. "T shape" becomes "T_shape"; two names
                             // differing only in punctuation would collide.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(BoardFindSetsDetails, PointsFloatOverTheRunInItsColourAndPanFollowsTheRuns) {
    ZrTest::BoardUnderTest t;
    ZrTest::SetGrid(t.board, {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456",
                              "56345222"});
    t.board.mUpdateCount = kNow;
    t.services.mSounds.clear();
    ASSERT_TRUE(t.board.FindSets());
    ASSERT_EQ(t.board.mPointsWidgets.size(), 1u);
    const Points* text = t.board.mPointsWidgets[0].get();
    EXPECT_EQ(text->mText, L"10");
    // Cells are 40 wide, so columns 5 to 7 start at 200, 240 and 280; their mean plus half a cell
    // centres the text at 260.
    EXPECT_EQ(text->mX, (200 + 240 + 280) / 3 + 20);
    EXPECT_EQ(text->mY, 280 + 12);
    EXPECT_EQ(text->mTicksLeft, 2 * 10 + 70);
    EXPECT_EQ(text->mTextColor, Color(64, 128, 255));
    EXPECT_EQ(t.services.mSounds.front().pan, Board::GetPanPosition(240 + 20));
}

TEST(BoardFindSetsDetails, PraiseRisesWithThePointsOfTheMove) {
    struct Row {
        const char* name;
        int movePointsBefore;
        int expectedPraise;
    };
    const Row rows[] = {{"below 60", 0, 0}, {"reaches 60", 50, 1}, {"reaches 125", 115, 2}, {"reaches 275", 265, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::BoardUnderTest t;
        ZrTest::SetGrid(t.board, {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634",
                                  "34563456", "00045634"});
        t.board.mUpdateCount = kNow;
        t.board.mRunsThisMove = 1; // keeps the move's points so far
        // As the second run of the move, this one scores 20 instead of 10, and the subtraction
        // makes up for the difference. The rows then land exactly on their thresholds: 40 + 20 =
        // 60, 105 + 20 = 125 and 255 + 20 = 275.
        t.board.mMovePoints = row.movePointsBefore - 10;
        t.board.FindSets(); // a second run of three: 20 points
        EXPECT_EQ(t.board.mPraiseLevel, row.expectedPraise);
    }
}

TEST(BoardFindSetsDetails, BlastKicksTheGemsOverItsHoles) {
    ZrTest::BoardUnderTest t;
    ZrTest::SetGrid(t.board, {"34563456", "56345634", "34563456", "56345634", "34563456", "56345634", "34563456",
                              "00a00634"});
    t.board.mUpdateCount = kNow;
    // Column 3 is where a plain run of five would leave its cube. The blast from column 2 destroys
    // that gem too, and opens rows 6 and 7 under columns 1 to 3.
    t.board.mGrid[7][3]->mMoveStamp = kMovedStamp;
    t.board.FindSets();
    // Y grows downwards, so a negative velocity throws the gem up.
    EXPECT_FLOAT_EQ(t.board.mGrid[5][2]->mFallVelocity, -2.1f);  // over the blast
    EXPECT_FLOAT_EQ(t.board.mGrid[5][1]->mFallVelocity, -1.92f); // beside it
    EXPECT_FLOAT_EQ(t.board.mGrid[5][5]->mFallVelocity, 0.0f);
    // Row 5 rests at 5 * 40 = 200; the kick has already moved the gem by one step of its velocity
    // within the call.
    EXPECT_FLOAT_EQ(t.board.mGrid[5][2]->mY, 200 - 2.1f);
    // The call only flags the blast's sound: the same position in kCases expects just the transfer
    // and combo sounds.
    EXPECT_TRUE(t.board.mBlastSoundPending);
}

TEST(BoardDoPointsTest, LifetimeFollowsTheUnscaledPoints) {
    struct Row {
        const char* name;
        int points;
        double multiplier;
        int lifetime;
    };
    // DoPoints takes points that are already multiplied and adds them to the score unchanged, but
    // divides the multiplier out for the lifetime: 300 at 10.0 counts as 30, so 2 * 30 + 70 = 130
    // ticks.
    const Row rows[] = {{"7 points", 7, 1.0, 84}, {"54 points", 54, 1.0, 178}, {"55 points", 55, 1.0, 180},
                        {"scaled by the multiplier", 300, 10.0, 130}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::BoardUnderTest t;
        t.board.mPointMultiplier = row.multiplier;
        t.board.DoPoints(row.points, 100, 100, Color(1, 2, 3));
        EXPECT_EQ(t.board.mPointsWidgets.back()->mTicksLeft, row.lifetime);
        EXPECT_EQ(t.board.mScore, row.points);
    }
}

} // namespace
