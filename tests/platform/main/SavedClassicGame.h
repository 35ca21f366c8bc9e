#pragma once
// The classic game a run saved in its home folder, read as the game reads it,
// and told in a line a failure shows: what the window and the signal runs
// compare before and after a close.

#include <optional>
#include <string>
#include <vector>

#include "source/board/SavedGame.h"
#include "tests/support/TempDir.h"

namespace ZrTest {

// The classic game saved in the folder; none (a failure added) when it does
// not decode.
std::optional<Nuzo::SavedGame> SavedClassicGame(const TempDir& home);

// The level, the score and the gems' colours, row by row.
std::string Describe(const Nuzo::SavedGame& game);

// The arguments of a headless run in the home folder: CLASSIC on the deal
// of seed 7; the blue gem of row 3, column 4 moved left makes a row of three
// blues (30 points); the shot played.png in the shots folder once the board
// is at rest; then an hour of the game's time, which only a signal cuts
// short. The script is written into the shots folder.
std::vector<std::string> SwapThenPlayOnArgs(const TempDir& home, const TempDir& shots);

} // namespace ZrTest
