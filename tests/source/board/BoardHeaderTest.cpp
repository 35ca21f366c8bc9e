// The score and level header above the portrait grid while new gems fall
// in: gems above the top row stay under the grid's edge, in every classic
// mode, and the part of a gem that has entered the grid shows.

#include "tests/source/board/BoardDrawFixture.h"

#include <cstdlib>
#include <ostream>

namespace {

using Nuzo::CapturedFrame;
using Nuzo::CBoardLmx2;

struct HeaderCase {
    const char* name;
    int mode;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name << " (mode " << c.mode << ")"; }

class BoardHeaderTest : public ZrTest::BoardDrawFixture, public ::testing::WithParamInterface<HeaderCase> {};

int Difference(const CapturedFrame& a, const CapturedFrame& b, int x, int y) {
    const std::uint8_t* p = a.PixelAt(x, y);
    const std::uint8_t* q = b.PixelAt(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

TEST_P(BoardHeaderTest, GemsFallingInLeaveTheScoreAndLevelUncovered) {
    CBoardLmx2& b = StartGame(GetParam().mode);
    Settle();
    b.mBoardAlpha = 1;
    const CapturedFrame rest = DrawOnly();
    const int gridTop = b.mGridRect.mY;
    ASSERT_EQ(gridTop, 45);

    // The top row's gems on their way in: most of each still above the
    // grid, its lowest 10 pixels inside.
    auto liftTopRow = [&](float y) {
        for (const auto& gem : b.mGrid[0]) gem->mY = y;
        b.mState = CBoardLmx2::STATE_FALLING;
        return DrawOnly();
    };
    const CapturedFrame entering = liftTopRow(-30);
    int changedInHeader = 0;
    for (int y = 0; y < gridTop; ++y)
        for (int x = 0; x < 320; ++x) changedInHeader += Difference(rest, entering, x, y) > 24;
    EXPECT_EQ(changedInHeader, 0) << "pixels of the header covered by falling gems";

    // The entering part of each gem shows inside the grid: against the row
    // still wholly above it, the grid's first 10 pixels change.
    const CapturedFrame above = liftTopRow(-40);
    int changedInGrid = 0;
    for (int y = gridTop; y < gridTop + 10; ++y)
        for (int x = 0; x < 320; ++x) changedInGrid += Difference(above, entering, x, y) > 24;
    EXPECT_GT(changedInGrid, 500) << "the entering part of each gem is drawn";
}

INSTANTIATE_TEST_SUITE_P(ClassicModes, BoardHeaderTest,
                         ::testing::Values(HeaderCase{"Classic", 0}, HeaderCase{"Action", 1}, HeaderCase{"Endless", 3}),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

} // namespace
