#pragma once
// The game's two entry functions, called by the platform shell at launch and
// at termination.

#include <cstdint>
#include <optional>
#include <string>

namespace Nuzo {

// Begins what the start-up can do before the platform's GL set-up: decoder
// threads, one per core, start on the image files the loading thread will
// load from the manifest in resourceDir. The shell calls it first; the next
// AppMain hands the decoders to its application.
void AppPrelaunch(const std::string& resourceDir);
// Makes the Documents folder the application-data folder, constructs the one
// ZorORAre and calls its Init and Start.
void AppMain();
// Shuts the application down and destroys it.
void AppExit();
// A developer option: every board the next AppMain's application deals
// (classic and one-minute) starts from this seed, so a game can be played
// again move for move; nothing keeps the clock's seed.
void SetDeveloperBoardSeed(std::optional<uint32_t> seed);
// Why the last run could not load its resources (the resource manager's or
// the manifest's error text); empty when it loaded or never tried. Kept after
// AppExit, so a shell can report it and exit with a failure.
const std::string& AppStartupFailure();

} // namespace Nuzo
