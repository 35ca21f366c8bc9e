#pragma once
// Where each mode keeps its one saved game: "normal.sav" (classic),
// "timed.sav" (action) and "endless.sav" (endless) in the Documents folder.

#include <string>

namespace Nuzo {

class BoardServices;

// The file of the mode in the folder; empty for a mode without saved games
// or when there is no folder.
std::string SavedGameFileName(const std::string& documentsDir, int mode);

// The file of the services' current mode.
std::string GetSavedGameFileName(const BoardServices& services);

// Whether the path names a saved game file.
bool SavedGameFileExists(const std::string& path);

// A game in progress of the mode as a player names it, for a save that
// could not keep it: "the classic game in progress (level 2, 1,350 points)".
std::string SavedGameWords(int mode, int level, int score);

// Whether the current mode has a saved game.
bool HasSavedGame(const BoardServices& services);

} // namespace Nuzo
