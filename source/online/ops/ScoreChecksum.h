#pragma once
// The checksum of a score report, which the game server recomputes: the MD5
// digest of the new score, the coins, the shared secret and, when a Vevarez
// Iriri winner is reported, that id and the player's id, joined by ":".

#include <cstdint>
#include <string>

namespace Nuzo {

std::string ScoreChecksum(const std::string& newScore, const std::string& coins, const std::string& secret,
                          const std::string& vevarezWinner, uint64_t userId);

} // namespace Nuzo
