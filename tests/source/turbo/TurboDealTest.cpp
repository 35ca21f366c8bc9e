// The first board of a game: the same seed deals the same board, the board is
// full, holds no run and has a move, and its colours are those an independent
// model of the refill draws from a plain MT19937.

#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace Nuzo;
using ZrTest::RecordingTurboServices;

// The refill as a player would describe it: eight passes over the columns,
// each adding one gem on top of every column (one draw for its height above
// the board), then whole colour attempts of one draw per gem, mod 14 halved,
// until the board has no run of three and some adjacent swap makes one.
class ReferenceDeal {
public:
    explicit ReferenceDeal(uint32_t seed) : mGen(seed == 0 ? 4357 : seed) {}

    uint32_t Next() { return static_cast<uint32_t>(mGen()) & 0x7FFFFFFF; }

    std::array<std::array<int, 8>, 8> Deal() {
        std::array<std::array<int, 8>, 8> grid{};
        for (int pass = 0; pass < 8; ++pass)
            for (int col = 0; col < 8; ++col)
                Next();
        do {
            for (int pass = 0; pass < 8; ++pass)
                for (int col = 0; col < 8; ++col)
                    grid[7 - pass][col] = static_cast<int>(Next() % 14) / 2;
        } while (HasRun(grid) || !HasSwapMakingRun(grid));
        return grid;
    }

    static bool HasRun(const std::array<std::array<int, 8>, 8>& g) {
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b + 2 < 8; ++b) {
                if (g[a][b] == g[a][b + 1] && g[a][b] == g[a][b + 2])
                    return true;
                if (g[b][a] == g[b + 1][a] && g[b][a] == g[b + 2][a])
                    return true;
            }
        return false;
    }

    static bool HasSwapMakingRun(std::array<std::array<int, 8>, 8> g) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    if (r + dr > 7 || c + dc > 7)
                        continue;
                    std::swap(g[r][c], g[r + dr][c + dc]);
                    const bool run = HasRun(g);
                    std::swap(g[r][c], g[r + dr][c + dc]);
                    if (run)
                        return true;
                }
        return false;
    }

private:
    std::mt19937 mGen;
};

TEST(TurboDeal, SeedDealsAFullBoardWithoutRunAndWithAMoveAsTheReferenceDoes) {
    for (uint32_t seed : {0u, 1u, 42u, 20261214u}) {
        RecordingTurboServices services;
        CBoardLmx3 board(services, seed);
        CBoardLmx3 again(services, seed);
        ReferenceDeal reference(seed);
        const auto expected = reference.Deal();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                ASSERT_NE(board.mBoard[row][col], nullptr) << "seed " << seed;
                EXPECT_EQ(board.mBoard[row][col]->mColor, expected[row][col]) << "seed " << seed << " at " << col << "," << row;
                EXPECT_EQ(again.mBoard[row][col]->mColor, board.mBoard[row][col]->mColor);
                EXPECT_LT(board.mBoard[row][col]->mY, -100.0f) << "new gems start above the board";
            }
        EXPECT_FALSE(board.HasSet(nullptr));
        EXPECT_TRUE(board.FindMove(nullptr, 0, true, true, false));
        // Both used exactly the same draws.
        EXPECT_EQ(board.mRand.Next(), reference.Next()) << "seed " << seed;
        EXPECT_EQ(board.mPieceMap.size(), 64u);
        EXPECT_EQ(services.mOnline.mBeginCalls, 2);
    }
}

TEST(TurboDeal, NewGemsOfAColumnStackFortyToFortyFourPixelsApart) {
    RecordingTurboServices services;
    CBoardLmx3 board(services, 7);
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 7; ++row) {
            const float gap = board.mBoard[row + 1][col]->mY - board.mBoard[row][col]->mY;
            EXPECT_GE(gap, 43.125f - 0.001f);
            EXPECT_LE(gap, 47.125f + 0.001f);
            EXPECT_FLOAT_EQ(board.mBoard[row][col]->mFallVelocity - board.mBoard[row + 1][col]->mFallVelocity, -0.171875f);
        }
}

} // namespace
