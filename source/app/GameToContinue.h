#pragma once
// Whether a game start has a game to offer with CONTINUE, and where it is.
// A game whose save failed waits on the board in memory; it is the game in
// progress, newer than any file of its mode, so it is the one offered, and
// it is offered whatever mode the player chose: only NEW GAME lets it go.

namespace Nuzo {

class ZorORAre;

enum class GameToContinue {
    kNone,      // nothing to offer: the start is a new game at once
    kSavedFile, // the chosen mode's saved game on disk
    kInMemory,  // the board in memory, whose last save failed
};

// What a start of a game in mode finds; mode is the one the player chose.
GameToContinue FindGameToContinue(const ZorORAre& app, int mode);

} // namespace Nuzo
