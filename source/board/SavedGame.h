#pragma once
// The saved classic game as a record, and its file form: a version, the
// board generator's state, the level, the 64 cells with their whole gem
// records, and the board's game values, all little-endian without padding.
// Decoding checks every value a board relies on, so a damaged or hostile
// file is refused instead of loading a board that cannot be played.

#include "source/board/CPieceLmx2.h"
#include "source/board/GridRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

inline constexpr int32_t SAVED_GAME_VERSION = 4;
// The file size of a board whose 64 cells all hold a gem.
inline constexpr size_t kFullSavedGameSize = 16838;

struct SavedGame {
    int32_t version = SAVED_GAME_VERSION;
    std::string randState; // the generator's state blob
    int32_t backdropIndex = 0;
    int32_t levelIndex = 0;
    int32_t level = 1;
    std::array<bool, kBoardCells * kBoardCells> hasGem = {};
    std::array<CPieceLmx2, kBoardCells * kBoardCells> gems;
    int32_t state = 0;
    bool timedMode = false;
    bool noMoveYet = true;
    int32_t barPixels = 0;
    int32_t playSeconds = 0;
    int32_t idleTicks = 0;
    int32_t score = 0;
    double pointMultiplier = 1.0;
    int32_t displayScore = 0;
    int32_t gemsCleared = 0;
    int32_t runsThisMove = 0;
    int32_t cascadeCount = 0;
    int32_t bestCascade = 0;
    int32_t bestMovePoints = 0;
    // The colour a firing hyper cube strikes, kept in a field the format
    // reserves so older readers ignore it.
    int32_t hyperColor = 0;
    int32_t levelStartScore = 0;
    int32_t levelTarget = 0;
    int32_t nextLevelTarget = 0;
    double barDrain = 0;
    double drainSpeed = 0;
    double drainAccel = 0;
    double drainJerk = 0;
    float whirlpoolAngle = 0;
    double transitionProgress = 0;
    bool powerTipShown = false;
    bool hyperTipShown = false;
    double actionTargetBase = 0;
    double actionTargetStep = 0;
    int32_t powerGemsMade = 0;
    int32_t hyperCubesMade = 0;
};

// The file's bytes.
std::vector<uint8_t> EncodeSavedGame(const SavedGame& game);

// Reads and checks a whole file for a game of the mode (0, 1 or 3). False,
// with the reason in `why`, for a file of the wrong size or version, or with
// any value out of its range; `game` is then unspecified.
bool DecodeSavedGame(const uint8_t* data, size_t size, int mode, SavedGame& game, std::string& why);

} // namespace Nuzo
