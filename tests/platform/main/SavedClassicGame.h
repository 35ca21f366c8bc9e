#pragma once
// The classic game a run saved in its home folder, read as the game reads it,
// and told in a line a failure shows: what the window and the signal runs
// compare before and after a close.

#include <optional>
#include <string>

#include "source/board/SavedGame.h"
#include "tests/support/TempDir.h"

namespace ZrTest {

// The classic game saved in the folder; none (a failure added) when it does
// not decode.
std::optional<Nuzo::SavedGame> SavedClassicGame(const TempDir& home);

// The level, the score and the gems' colours, row by row.
std::string Describe(const Nuzo::SavedGame& game);

} // namespace ZrTest
