/*
 * Lets tests write a board position as eight strings, load it into a live board, and read the
 * result back in the same form. Loading and rendering share one cell alphabet, so a position with
 * no gem being cleared reads back as it was written. Between the two, a test drives the board by
 * direct calls or by ticking it until it comes to rest.
 */
#include "tests/source/board/BoardTestSupport.h"

#include "Resources/ResourceTableEntries.h"
#include "Resources/Resources.h"

#include <memory>
#include <sstream>

namespace ZrTest {

void GiveSoundsDistinctIds() {
    // Loaded sounds already have distinct ids; unloaded ones are all 0.
    if (Nuzo::SOUND_BAD != Nuzo::SOUND_GEM_HIT) return;
    for (int id = 0; id < Nuzo::kNumResourceGlobals; ++id) {
        const Nuzo::ResourceEntry& entry = Nuzo::gResourceEntries[id];
        // The table holds untyped addresses, so the kind check has to come before the cast: only a
        // sound's global may be overwritten as an int.
        if (entry.kind == Nuzo::ResourceKind::Sound) *static_cast<int*>(entry.global) = id;
    }
}

using Nuzo::CBoardLmx2;
using Nuzo::CPieceLmx2;

void SetGrid(CBoardLmx2& board, const BoardRows& rows) {
    board.NewBoard(); // clears every gem and pointer the board keeps
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            // Emptied before the '.' test, so that a skipped cell ends up null.
            board.mGrid[row][col].reset();
            char c = rows[row][col];
            if (c == '.')
                continue;
            auto gem = std::make_unique<CPieceLmx2>();
            gem->mCol = col;
            gem->mRow = row;
            // At rest a gem sits at 40 pixels per cell, so column 3 gives x = 120.
            gem->mX = static_cast<float>(col * 40);
            gem->mY = static_cast<float>(row * 40);
            if (c == 'X') {
                gem->mColor = Nuzo::kHyperCubeColor;
            } else if (c >= 'a' && c <= 'g') {
                gem->mColor = c - 'a';
                gem->mIsPower = true;
                gem->mPowerStamp = -5;
            } else {
                gem->mColor = c - '0';
            }
            board.mGrid[row][col] = std::move(gem);
        }
    }
}

std::vector<std::string> RenderGrid(const CBoardLmx2& board) {
    std::vector<std::string> rows;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int col = 0; col < 8; ++col) {
            // The order of the tests matters: a gem being cleared shows as '*' whatever its kind,
            // and a cube is caught before its colour could be added to a letter or digit.
            const CPieceLmx2* gem = board.mGrid[row][col].get();
            if (!gem)
                line += '.';
            else if (gem->mIsClearing)
                line += '*';
            else if (gem->IsHyperCube())
                line += 'X';
            else if (gem->mIsPower)
                line += static_cast<char>('a' + gem->mColor);
            else
                line += static_cast<char>('0' + gem->mColor);
        }
        rows.push_back(line);
    }
    return rows;
}

std::string GridText(const CBoardLmx2& board) {
    std::ostringstream out;
    for (const std::string& line : RenderGrid(board))
        out << line << '\n';
    return out.str();
}

int BoardUnderTest::RunUntilRest(int limit) {
    int ticks = 0;
    // The state is checked before each update, so a board already idle returns 0 without ticking.
    // A return equal to the limit does not prove rest; check the state as well.
    while (ticks < limit && board.mState != CBoardLmx2::STATE_IDLE &&
           board.mState != CBoardLmx2::STATE_GAME_ENDING && board.mState != CBoardLmx2::STATE_GAME_OVER) {
        board.Update();
        ++ticks;
    }
    return ticks;
}

} // namespace ZrTest
