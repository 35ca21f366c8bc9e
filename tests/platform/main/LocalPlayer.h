#pragma once
// A player of the local servers, as the game's own files and the servers
// see them, for the tests that run the real program against them.

#include <cstdint>
#include <optional>
#include <string>

#include "source/online/json/JsonRead.h"

namespace ZrTest {

// Plants in the Documents folder HOME a player who has seen the one-minute
// mode's first pages and logged in before (a session whose TOKEN the
// servers know), with no rare gem due for a long while, so the hub's PLAY
// leads to the boost menu. SCRATCH names a file that does not exist, from
// which the fresh cache is read.
void PlantLoggedInPlayer(const std::string& home, const std::string& scratch, const std::string& token);
// The session alone: the next start logs in with TOKEN.
void PlantSession(const std::string& home, const std::string& token);

// TURBO on the main menu, PLAY on the hub, PLAY on the boost menu; then
// quick drags (40 points every twelve update steps from a random point of
// the board in a random direction), from a seeded generator so a run repeats
// exactly. The script ends at endStep; by default it runs until the test
// ends it.
std::string FastPlayScript(uint32_t dragSeed, int endStep = 10000000);
// A tap at (x, y): the finger down at step, up two steps later.
std::string Tap(int step, int x, int y);
// The drags alone, from firstStep to lastStep.
std::string QuickDrags(uint32_t dragSeed, int firstStep, int lastStep);

// The local game server's answer to ACTION for the player, parsed; none when
// it cannot be had.
std::optional<Nuzo::Json> AskGameServer(const std::string& server, const std::string& player,
                                        const std::string& token, const std::string& action);

} // namespace ZrTest
