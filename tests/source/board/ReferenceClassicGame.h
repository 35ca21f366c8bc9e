#pragma once
// A small reference model of the classic game, written from the rules
// rather than from the board's code: no positions, no animation, only the
// order of events. It deals and refills from the same seeded generator,
// scores runs, power gems, blasts and chains, and plays hyper cubes in the
// simple case. Where the real timing could change an outcome it cannot see
// (a blast chain so long that kicked gems land before the refill, lightning
// that strikes power gems or cubes), it says so in `unmodelled` instead of
// guessing.

#include "NuzoAppFramework/core/MTRand.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ZrTest {

class ReferenceClassicGame {
public:
    struct Swap {
        int col;
        int row;
        int dCol;
        int dRow;
    };

    ReferenceClassicGame(uint32_t seed, int levelIndex, double multiplier);

    // The first move in scan order (rows, then columns, then right, left,
    // down, up); false when none is left.
    bool FirstMove(Swap* swap) const;
    // Plays one move to the end of its cascades.
    void Play(const Swap& swap);

    std::vector<std::string> Colours() const;

    // The next level: a new deal from the same generator at the level's
    // multiplier.
    void NextLevel(int levelIndex, double multiplier);
    // Power gems (or hyper cubes) on the board.
    int CountSpecials(bool cubes) const;
    // A carried special goes into the cell the board chose for it (that
    // choice is cosmetic, not the game's generator).
    void PlaceSpecial(int col, int row, bool cube);

    int mScore = 0;
    int mMoves = 0;
    // What the game went through, so a test can tell which rules it exercised.
    int mPowerGemBlasts = 0;
    int mChainBlasts = 0;
    int mHyperSwaps = 0;
    std::string mUnmodelled; // empty while the model could follow the game

private:
    struct Cell {
        bool gem = false;
        int color = 0;
        bool power = false;
        bool madeThisCall = false;    // power gem or cube made in the current match search
        int oldColor = 0;             // colour before it became a cube in this search
        int stamp = 0;                // time of its last move
        bool clearing = false;
        int timer = 0;                // ticks to a pending detonation
        int kickedAt = -1;            // tick of the last upward kick in this move step
    };
    using Grid = std::array<std::array<Cell, 8>, 8>;

    void Deal();
    bool HasThree() const;
    bool MatchSearch();
    void Blast(int col, int row);
    void KickColumns(const std::vector<int>& blastedColumns);
    void RunChains();
    void Refill();
    void Lightning(int cubeCol, int cubeRow, int otherCol, int otherRow);
    int Points(int unscaled) const { return static_cast<int>(unscaled * mMultiplier); }

    Grid mCells;
    Nuzo::MTRand mRand;
    int mLevelIndex;
    double mMultiplier;
    int mClock = 0;          // advances at every swap and refill: the order of moves
    int mTick = 0;           // ticks since the current match search, for blast chains
    int mRunsThisMove = 0;
    int mExtraExplosions = 0;
};

} // namespace ZrTest
