#pragma once
// A game the player leaves whose save failed is said on screen, in the
// game's own alert, as well as on standard error and in the log: a player
// started from a desktop launcher never sees standard error, and a game
// that goes back to the menu as if it were saved would be a failure passed
// off as success. The alert names the file, the system's reason and what
// is lost, in the form of the "lost:" line of standard error; its OK
// closes it and the game goes on as it would have.

#include <string>

namespace Nuzo {

class ZorORAre;

// After SAVE AND QUIT: when the saved game of the current mode could not be
// written, the game waits in memory for a save that succeeds, and is lost if
// the program closes or a new game starts first.
void SayGameNotSavedAtQuit(ZorORAre& app);

// After a new game replaced one whose save to path failed: lossLine is what
// GiveUpUnsaved said (NuzoAppFramework/log/SaveFailureNotice.h); nothing
// when it said nothing.
void SayReplacedGameLost(ZorORAre& app, const std::string& path, const std::string& lossLine);

} // namespace Nuzo
