#pragma once
// An independent, plain model of the one-minute game's rules, used to check
// the board update by update: the deal, swaps, set detection, the making of
// flame, star and hypercube gems and their going off (blasts and lightning),
// falling and refill, scoring with the multiplier, coin gems, the speed
// bonus, and the end of the game up to its report.
//
// The boosts are modelled too: the Detonate and Scramble gems in the bottom
// corners and their taps, the mystery gem, the free multiplier, the five
// extra seconds, the three star gems of the Darozidir, the Doz'a Ziz finale
// after time up with its lasers and tripled points, and the Vevarez Iriri:
// its drops, its explosion's diagonal sweeps and, after the seventh, the
// prestige with its burn-up bonus and prize feathers. It knows nothing of
// drawing, sounds or touches. What it takes from its caller rather than
// working out: when the board has finished sliding in, how many game updates
// a frame makes in the slow motion after time up, whether the finale's
// bomber cat, which flies where chance sends it, is still in the air, the
// draws of the cosmetic generator that place the ordinary prize feathers,
// the service's payout table, where the grid sits on the screen and whether
// the screen is wider than high (a turn drops the bolts on screen).

#include "source/toolkit/CurvedVal.h"

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ZrModel {

// The boosts granted for a game, by bit.
enum Boost : unsigned {
    BOOST_MYSTERY = 1u << 0,
    BOOST_DETONATE = 1u << 1,
    BOOST_SCRAMBLE = 1u << 2,
    BOOST_5SEC = 1u << 3,
    BOOST_FREEMULT = 1u << 4,
    RARE_DAROZIDIR = 1u << 5,
    RARE_DOZAZIZ = 1u << 6,
    RARE_VEVAREZ = 1u << 7,
};

enum Flag : unsigned {
    FLAME = 1u << 1,
    HYPERCUBE = 1u << 2,
    STAR = 1u << 3,
    MULTIPLIER = 1u << 4,
    COIN = 1u << 6,
    DETONATE = 1u << 7,
    SCRAMBLE = 1u << 8,
    MYSTERY = 1u << 9,
    BUTTON = DETONATE | SCRAMBLE,
    SPEED_BLAST = 1u << 10,
    VEVAREZ = 1u << 11,
};

struct Gem {
    int id = 0;
    int col = 0;
    int row = 0;
    float x = 0;
    float y = 0;
    float vel = 0;
    int color = -1;
    int savedColor = -1;
    unsigned flags = 0;
    bool destroyed = false;
    int destroyCount = 0;
    bool canMatch = true;
    bool tallied = false;
    bool noPoints = false;
    int specialDelay = 0;
    int moveCredit = -1;
    int matchMove = -1;
    int popupId = -1;
    int madeSpecialStamp = 0;
    int swapStamp = -1;
    int movedStamp = 0;
    int createdStamp = 0;
    int valueIndex = 0;
    int detonateTimer = 0;
    bool electrified = false;
    float electricity = 0;
    // The glide of a scramble from (oldCol, oldRow) to the gem's cell, or
    // of a matched gem from its cell towards the survivor at (oldCol, oldRow).
    Nuzo::CurvedVal moveCurve;
    int oldCol = 0;
    int oldRow = 0;
};

struct Storm {
    int kind = 2;  // 2 star, 6 flame star, 7 hypercube
    int centerX = 0;
    int centerY = 0;
    int col = 0;
    int row = 0;
    int updateCnt = 0;
    int color = -1;
    int maxDist = 7;
    float power = 1.0f;
    int gemId = 0;
    int moveCredit = -1;
    int popupId = -1;
    int distance = 0;
    float stepTimer = 0;
    std::vector<int> gemIds;
    std::vector<float> bolts;  // ages of the hypercube's bolts
    int endDelay = 0;
    bool landscape = false;  // the screen's shape when the storm last looked
};

struct Swap {
    int piece;  // gem ids
    int target;
    int dCol;
    int dRow;
    Nuzo::CurvedVal curve;
    bool forward = true;
    bool pending = false;
    bool applied = false;
};

struct Laser {
    bool active = true;
    float targetX = 0;
    float targetY = 0;
    float x = 0;
    float y = 0;
    float dirX = 0;
    float dirY = 0;
    float speed = 0;
    float extend = 0.1f;
};

struct Feather {
    double x = 0;
    double y = 0;
    float velY = -1;
    float velX = 0;
    float rotation = 0;
    float maxX = 0;
    float minX = 0;
    float alpha = 0;
    bool swingRight = false;
    int amount = 0;
    bool winner = false;
};

struct Move {
    int moveId;
    std::array<int64_t, 20> stats{};
};

class TurboModel {
public:
    // `boosts`: the granted bits of Boost.
    explicit TurboModel(uint32_t seed, unsigned boosts = 0);

    // A move the player makes now; it runs at the start of the next update.
    // A move of a button gem to its own cell is a tap.
    void QueueMove(int col, int row, int toCol, int toRow);
    // One frame at full speed: one game update, then the frame's own step.
    // `shown` is whether the board has finished sliding in by this update.
    // `updates` is how many game updates the frame makes: one at full speed,
    // fewer in the slow motion after time up.
    void Frame(bool shown, int updates = 1);
    // The statistics line of the report, for a coin balance of `balance`.
    std::string StatLine(int balance) const;

    bool IsGameIdle() const;
    bool AllAtRest() const;
    int GameSeconds() const;
    // Updates left on the clock.
    int TimeLeft() const;
    // The n-th swap that makes a run, as (col, row, partner col, partner row).
    bool FindMove(int out[4], int n = 0) const;
    bool IsSwapLegal(int col, int row, int toCol, int toRow) const;
    // Where the button gem of `flag` is, as (col, row); false when gone.
    bool FindButton(unsigned flag, int out[2]) const;
    // A run of three or more anywhere, or, with `piece`, one that holds it.
    bool HasSet(const Gem* piece = nullptr) const;
    bool HasSwaps() const { return !mSwaps.empty(); }

    // Cell text: '0'-'6' plain, '*' being removed, 'F' 'S' 'H' 'M' 'C' specials.
    std::vector<std::string> Grid() const;
    // The gem in the cell, or null.
    const Gem* GemAt(int row, int col) const { return At(row, col); }

    int mUpdateCnt = 0;
    int mGameTicks = 0;
    int mIdleTicks = 0;
    int mPoints = 0;
    int mCoinsEarned = 0;
    int mPointMultiplier = 1;
    int mSpeedChain = 0;
    double mSpeedMeter = 0;
    std::array<int, 20> mStats{};
    // Set by the caller before each frame: the Doz'a Ziz's bomber is flying.
    bool mFinaleBomberFlying = false;
    bool mFinaleRunning = false;
    int mFinaleState = 0;
    // The finale's updates run so far.
    int FinaleTick() const { return mFinaleTick; }
    std::vector<Laser> mLasers;
    // The Vevarez Iriri and its explosion.
    bool mVevarezInPlay = false;
    bool mExplosionActive = false;
    int mVevarezPhase = 0;
    int mVevarezCount = 0;
    int mVevarezStep = 0;
    int mVevarezTimer = 0;
    int mVevarezDropDelay = 0;
    int mVevarezX = 0;
    int mVevarezY = 0;
    int mVevarezColor = -1;
    std::vector<std::array<double, 2>> mBirds;
    // The prestige; state 7 is idle.
    int mPrestigeState = 7;
    int mPrestigeTimer = 0;
    float mVevarezBurn = 0;
    float mWinkyRise = 0;
    float mWinkScale = 0;
    bool mTopPrizeWon = false;
    int mFeatherCoins = 0;
    std::vector<Feather> mFeathers;
    std::vector<double> mFireHeights;  // the flames, left to right
    // Given by the caller: the service's payout table in its order and its
    // winner, the grid's top edge on the screen, and the cosmetic draws that
    // place the ordinary feathers, used in the order given.
    std::vector<std::pair<std::string, int>> mPayouts;
    std::string mWinner;
    int mGridTop = 0;
    bool mLandscape = false;
    std::vector<int> mFeatherDraws;
    // The end sequence has reached the shake: nothing on the board changes
    // any more until the report.
    bool mEnded = false;

private:
    Gem* At(int row, int col) const;
    Gem* ById(int id) const;
    Gem& NewGem();
    void Delete(Gem* gem);
    void Exchange(Gem* a, Gem* b);

    bool InUnappliedSwap(const Gem* gem) const;
    bool InAnySwap(const Gem* gem) const;
    bool AtRest(const Gem* gem) const;
    bool FreeToMove(const Gem* gem) const;
    bool IsSwapLegal(const Gem* gem, int row, int col) const;
    static bool Gliding(const Gem* gem);
    Move* FindMoveRecord(int moveId);

    void Update();
    void UpdateGame();
    void RunQueuedMove();
    void UpdateSwapping();
    void MatchMade();
    void CountSpeedBonus();
    void UpdateFalling();
    void FillInBlanks(bool duringPlay);
    bool WantSpecialPiece();
    void DropSpecialPiece(const std::vector<Gem*>& newGems, bool count);
    void DropCoins(const std::vector<Gem*>& newGems);
    bool RunThroughNewMultiplier() const;
    void UpdateMoveData();
    void UpdateSpeedBonus();
    void GameOver();

    void PlaceBoosts();
    void ResolveMysteryGem();
    void TapDetonate(Gem* button);
    void TapScramble();
    // One update of a gem's glide; true while it is under way.
    bool Glide(Gem* gem);
    void EndScramble(bool gliding);
    void UpdateFinale();
    void StepFinale();
    void FireLaser();

    bool EffectsRunning() const { return !mStorms.empty() || mExplosionActive; }
    void TriggerIriri(Gem* gem, bool centred, int color);
    void TriggerCentreVevarez();
    void UpdateExplosion();
    bool DropVevarez(const std::vector<Gem*>& newGems);
    void StartPrestige();
    void UpdatePrestige();
    void CreateFeathers();
    void AddFeather(int amount, bool winner, bool swingRight);
    int FeatherDraw();
    bool UpdateFeathers(int& done);
    void CreateFires(int count);

    int FindSets(bool fromSwap, Gem* piece1, Gem* piece2);
    void AddPoints(int points, bool useMultiplier, int moveId);
    void IncPointMult(Gem* gem);
    void TallyCoin(Gem* gem);
    void TallyPiece(Gem* gem);
    Gem* DrawnAt(int x, int y) const;
    bool Detonate(Gem* gem);
    bool TriggerSpecial(Gem* gem, Gem* cause);
    bool HasStormFor(int gemId) const;
    void AddStorm(Gem* gem, int kind);
    void DoHypergem(Gem* cube, int color);
    void UpdateLightning();
    bool WalkStarStorm(std::size_t index);
    void UpdateHypercubeStorm(Storm& storm);
    void ExplodeAt(int x, int y);
    void SmallExplodeAt(Gem* gem);
    void BumpColumns(int x, int y);
    void Flamify(Gem* gem);
    void Hypergemify(Gem* gem);
    void Laserify(Gem* gem);

    uint32_t Next() { return mGen() & 0x7FFFFFFFu; }

    std::mt19937 mGen;
    std::map<int, Gem> mGems;
    std::array<std::array<int, 8>, 8> mCells{};  // gem id, 0 empty
    int mNextId = 1;
    std::vector<Swap> mSwaps;
    std::vector<Move> mMoves;
    std::vector<Storm> mStorms;
    struct Queued {
        int col, row, toCol, toRow;
    };
    std::vector<Queued> mQueued;

    bool mShown = false;
    int mMoveCounter = 0;
    int mFindSetsRepeat = 0;
    std::array<float, 8> mBump{};
    std::array<int, 8> mNextColumnCredit{};
    int mLastMatchTick = 0;
    int mLastMatchGap = -1;
    float mFieryTimer = 0;
    double mSwapSpeed = 1.0;
    int mMultiplierGemsMade = 0;
    int mMultiplierTimer = 0;
    int mMultiplierThreshold = 0;
    int mLastMultiplierTick = 0;
    bool mCanSpawnMultiplier = true;
    int mLastCoinTick = 0;
    int mStarCount = 0;
    unsigned mBoosts = 0;
    bool mFirstDrop = true;
    int mBoostBusy = 0;
    int mScrambleCharges = 2;
    bool mScrambling = false;
    bool mFiveSeconds = false;
    bool mBonusTimeGranted = false;
    bool mTimeUp = false;
    bool mTimeUpIdle = false;
    int mTimeUpTicks = 0;
    int mScoreAtTimeUp = 0;
    int mEndTimer = 0;
    int mEndSpecialCount = 0;
    bool mCashingIn = false;
    bool mFinaleUsed = false;
    int mFinaleDelay = 0;
    int mFinaleTick = 0;
    int mFinaleStateTick = 0;
    int mFinaleLaserTick = 0;
    int mLightningTimer = 10;
    int mLightningCount = 0;
    float mHoleScale = 0.01f;
    float mHeadScale = 0.01f;
    float mCatsOut = 0;
    float mFlare = 0;
    float mFlareRate = 0.1f;
    bool mVevarezUpdated = false;
    float mPrevBurnRate = 1.0f;
    float mWinkScaleOffset = 1.0f;
    int mWinkDelay = 0;
    int mFeatherCoinStep = 0;
    std::size_t mFeatherDrawsUsed = 0;
    // The orientation the last frame was laid out in.
    bool mLaidOutLandscape = false;
};

} // namespace ZrModel
