/*
 * Joins the fields of a score report into one text and returns its MD5 digest.
 */
#include "source/online/ops/ScoreChecksum.h"

#include "NetText/NetText.h"

#include <cstdlib>

namespace Nuzo {

std::string ScoreChecksum(const std::string& newScore, const std::string& coins, const std::string& secret,
                          const std::string& vevarezWinner, uint64_t userId) {
    std::string text = newScore + ":" + coins + ":" + secret;
    // Empty or non-numeric text reads as 0, which leaves out both ids.
    if (std::atoll(vevarezWinner.c_str()) != 0) text += ":" + vevarezWinner + ":" + std::to_string(userId);
    return Md5Hex(text);
}

} // namespace Nuzo
