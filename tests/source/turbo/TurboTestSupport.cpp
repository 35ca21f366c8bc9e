/*
 * Drives a one-minute board for the tests and reads it back as text. A TurboUnderTest builds its
 * recording services first and the board on top of them, skips the intro and updates until nothing
 * moves. A test then lays down a written position, lets queued moves or plain updates act on it,
 * and compares the rendered rows or the recorded calls.
 */
#include "tests/source/turbo/TurboTestSupport.h"

#include "tests/source/board/BoardTestSupport.h"

#include <algorithm>

namespace ZrTest {

using Nuzo::CBoardLmx3;
using Nuzo::CPieceLmx3;

RecordingTurboServices::RecordingTurboServices() {
    GiveSoundsDistinctIds();
    // Each test plays the program's first game, whatever speed the game of
    // an earlier test ended at.
    CBoardLmx3::aSpeed = 1.0f;
}

int RecordingTurboServices::CountSound(int id) const {
    return static_cast<int>(std::count(mSounds.begin(), mSounds.end(), id));
}

void SetTurboGrid(CBoardLmx3& board, const TurboRows& rows) {
    // The open swaps, the selection and the hint may still refer to gems that the loop below
    // deletes, so they are dropped first.
    board.mSwapData.clear();
    board.mSelectedPiece = nullptr;
    board.mHintedPiece = nullptr;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            delete board.mBoard[row][col];
            board.mBoard[row][col] = nullptr;
            const char c = rows[row][col];
            if (c == '.')
                continue;
            auto* gem = new CPieceLmx3(&board);
            gem->mCol = col;
            gem->mRow = row;
            gem->mX = static_cast<float>(col * 40);
            gem->mY = static_cast<float>(row * 40);
            gem->mColor = c - '0';
            board.mBoard[row][col] = gem;
        }
}

// A removed gem shows as '*' whatever flags it carries, because that test comes first. A gem of
// colour -1 with none of the tested flags, such as a Detonate button, comes out as '/', the
// character before '0'.
std::vector<std::string> RenderTurboGrid(const CBoardLmx3& board) {
    std::vector<std::string> rows;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int col = 0; col < 8; ++col) {
            const CPieceLmx3* gem = board.mBoard[row][col];
            if (gem == nullptr)
                line += '.';
            else if (gem->mDestroyed)
                line += '*';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE))
                line += 'H';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_STAR))
                line += 'S';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_FLAME))
                line += 'F';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
                line += 'M';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_COIN))
                line += 'C';
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
                line += 'V';
            else
                line += static_cast<char>('0' + gem->mColor);
        }
        rows.push_back(line);
    }
    return rows;
}

std::string TurboGridText(const CBoardLmx3& board) {
    std::string text;
    for (const std::string& row : RenderTurboGrid(board))
        text += row + "\n";
    return text;
}

TurboUnderTest::TurboUnderTest(uint32_t seed, int grantedMask)
    : services([grantedMask] {
          RecordingTurboServices s;
          s.mOnline.mGrantedMask = grantedMask;
          return s;
      }()),
      board(services, seed) {
    board.ShowNow();
    board.mIntroTicks1 = 0;
    board.mIntroTicks2 = 0;
    board.mGameTicks = CBoardLmx3::kClockDelay;
    board.mMultiplierThreshold = 20;
    RunUntilRest();
}

// Rest is tested before each update, so a settled board returns 0 without a step. A result equal
// to the limit means no rest was found; nothing fails here by itself.
int TurboUnderTest::RunUntilRest(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (board.mSwapData.empty() && board.IsGameIdle())
            return i;
        board.DoUpdate();
    }
    return limit;
}

void TurboUnderTest::Swap(int col, int row, int dCol, int dRow) {
    board.QueueMove(board.mBoard[row][col], row + dRow, col + dCol);
    // This update turns the queued move into an open swap, which the loop in RunUntilRest then
    // waits for.
    board.DoUpdate();
    RunUntilRest();
}

} // namespace ZrTest
