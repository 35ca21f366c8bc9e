// Saved games: the running game is written to its mode's file (atomically,
// so a crash mid-write keeps the previous save) and read back into a freshly
// built board. A file that fails any check is treated as missing. A game
// saved while gems were clearing, blasted or half swapped comes back settled:
// a full board at rest that the falling step takes from there.

#include "source/board/CBoardLmx2.h"

#include "NuzoAppFramework/app/FileIO.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "source/board/SavedGame.h"
#include "source/board/SavedGameFiles.h"

#include <vector>

namespace Nuzo {

namespace {

void PutAtRest(CPieceLmx2* gem) {
    gem->mX = static_cast<float>(gem->mCol * kGemCellSize);
    gem->mY = static_cast<float>(gem->mRow * kGemCellSize);
    gem->mFallVelocity = 0;
}

void Disarm(CPieceLmx2* gem) {
    gem->mHyperState = 0;
    gem->mHyperDelay = 0;
    gem->mHyperCharge = 0;
    gem->mIsElectrified = false;
    gem->mElectricCharge = 0;
}

} // namespace

void CBoardLmx2::DeleteSavedGame() {
    const std::string path = Nuzo::GetSavedGameFileName(mServices);
    if (!path.empty())
        Nuzo::RemoveOwnFile(path); // a missing file is no error
}

bool CBoardLmx2::SaveGame() {
    const std::string path = Nuzo::GetSavedGameFileName(mServices);
    if (path.empty())
        return false;
    // Banks the running stretch of play time, so the saved seconds are current.
    Pause(false, false);
    Unpause(false);
    SettleSwap();
    const std::vector<uint8_t> bytes = EncodeSavedGame(CaptureSavedGame());
    return WriteWholeFileAtomically(path, bytes.data(), bytes.size(),
                                    SavedGameWords(mServices.GameMode(), mLevel, mScore));
}

// A swap in flight is finished the way the player sees it end: a swap
// toward a run or a cube goes back unmade (a hyper cube's charge with it),
// a rejected swap on its way back lands in the gems' own cells.
void CBoardLmx2::SettleSwap() {
    CPieceLmx2* gems[2] = {mSwapPiece1, mSwapPiece2};
    if (mState == STATE_SWAP || mState == STATE_SWAP_NO_RUN) {
        for (CPieceLmx2* gem : gems) {
            if (!gem)
                continue;
            PutAtRest(gem);
            if (mHyperSwap)
                Disarm(gem);
        }
        if (mHyperSwap) {
            mHyperSwap = false;
            mHyperRingDelay = 0;
            mLightnings.clear();
        }
    } else if (mState == STATE_SWAP_BACK) {
        LandSwapPair();
        for (CPieceLmx2* gem : gems)
            if (gem)
                PutAtRest(gem);
    } else {
        return;
    }
    mSwapPiece1 = mSwapPiece2 = nullptr;
    mState = STATE_IDLE;
}

SavedGame CBoardLmx2::CaptureSavedGame() const {
    SavedGame g;
    g.randState = mRand.Serialize();
    // The file keeps the backdrop after the one shown. A board that has not
    // loaded its backdrop yet (a new board, or one a game was just loaded
    // into) will show mBackdropIndex, or the level's own when -1.
    if (mNeedBackdrop) {
        const int shown = mBackdropIndex >= 0 ? mBackdropIndex : mLevelIndex % kLevelBackdrops;
        g.backdropIndex = (shown + 1) % kLevelBackdrops;
    } else {
        g.backdropIndex = mBackdropIndex;
    }
    g.levelIndex = mLevelIndex;
    g.level = mLevel;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            const size_t i = static_cast<size_t>(row * kBoardCells + col);
            g.hasGem[i] = mGrid[row][col] != nullptr;
            if (g.hasGem[i])
                g.gems[i] = *mGrid[row][col];
        }
    }
    g.state = mState;
    g.timedMode = mTimedMode;
    g.noMoveYet = mNoMoveYet;
    g.barPixels = static_cast<int>(mBarFill * kBarLength);
    g.playSeconds = mPlaySeconds;
    g.idleTicks = mIdleTicks;
    g.score = mScore;
    g.pointMultiplier = mPointMultiplier;
    g.displayScore = mDisplayScore;
    g.gemsCleared = mGemsCleared;
    g.runsThisMove = mRunsThisMove;
    g.cascadeCount = mCascadeCount;
    g.bestCascade = mBestCascade;
    g.bestMovePoints = mBestMovePoints;
    g.hyperColor = mHyperColor;
    g.levelStartScore = mLevelStartScore;
    g.levelTarget = mLevelTarget;
    g.nextLevelTarget = mNextLevelTarget;
    g.barDrain = mBarDrain;
    g.drainSpeed = mDrainSpeed;
    g.drainAccel = mDrainAccel;
    g.drainJerk = mDrainJerk;
    g.whirlpoolAngle = mWhirlpoolAngle;
    g.transitionProgress = mTransitionProgress;
    g.powerTipShown = mPowerTipShown;
    g.hyperTipShown = mHyperTipShown;
    g.actionTargetBase = mActionTargetBase;
    g.actionTargetStep = mActionTargetStep;
    g.powerGemsMade = mPowerGemsMade;
    g.hyperCubesMade = mHyperCubesMade;
    return g;
}

bool CBoardLmx2::LoadGame() {
    const std::string path = Nuzo::GetSavedGameFileName(mServices);
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, kMaxWholeFileBytes, NuzoCommon::LinkPolicy::kRefuse))
        return false;
    SavedGame g;
    std::string why;
    if (!DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), mServices.GameMode(), g,
                         why)) {
        QokLogger::Warn(__LINE__, __FUNCTION__, "saved game " + path + " refused: " + why);
        return false;
    }
    ApplySavedGame(g);
    return true;
}

void CBoardLmx2::ApplySavedGame(const SavedGame& g) {
    mRand.SRand(g.randState);
    // The stored index is the backdrop that was to load next: one back is the
    // saved level's own. The application's change of screen may have updated
    // this board once already, loading level 1's backdrop, so the load is
    // asked for again rather than left to a first update.
    int backdrop = (g.backdropIndex + kLevelBackdrops - 1) % kLevelBackdrops;
    // A level transition saved before its tunnel brought the next level's
    // backdrop still showed the old level's; the load finishes the
    // transition, and the next level's backdrop comes with it.
    if (g.state == STATE_LEVEL_TRANSITION && backdrop == g.levelIndex % kLevelBackdrops)
        backdrop = (backdrop + 1) % kLevelBackdrops;
    ReloadBackdrop(backdrop);
    mLevelIndex = g.levelIndex;
    mLevel = g.level;
    DeleteAllGems();
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            const size_t i = static_cast<size_t>(row * kBoardCells + col);
            if (!g.hasGem[i])
                continue;
            mGrid[row][col] = std::make_unique<CPieceLmx2>(g.gems[i]);
            // Stamps count the update ticks of the board that saved them.
            mGrid[row][col]->mMoveStamp = 0;
            mGrid[row][col]->mColorChangeStamp = 0;
        }
    }
    mState = g.state;
    mNoMoveYet = g.noMoveYet;
    mPlaySeconds = mReportedPlaySeconds = g.playSeconds;
    mScore = g.score;
    if (mState == STATE_GAME_ENDING || mState == STATE_GAME_OVER) {
        // The end of this game has been recorded already.
        mServices.SetLastHighScorePos(mServices.GetScorePos(mServices.GameMode(), mScore));
        mEndInfoProcessed = true;
    }
    mPointMultiplier = g.pointMultiplier;
    mDisplayScore = g.displayScore;
    mGemsCleared = mReportedGemsCleared = g.gemsCleared;
    mRunsThisMove = g.runsThisMove;
    mCascadeCount = g.cascadeCount;
    mBestCascade = g.bestCascade;
    mBestMovePoints = g.bestMovePoints;
    mHyperColor = g.hyperColor;
    mLevelStartScore = g.levelStartScore;
    mLevelTarget = g.levelTarget;
    mNextLevelTarget = g.nextLevelTarget;
    mBarDrain = g.barDrain;
    mDrainSpeed = g.drainSpeed;
    mDrainAccel = g.drainAccel;
    mDrainJerk = g.drainJerk;
    mWhirlpoolAngle = g.whirlpoolAngle;
    mTransitionProgress = g.transitionProgress;
    mPowerTipShown = g.powerTipShown;
    mHyperTipShown = g.hyperTipShown;
    mActionTargetBase = g.actionTargetBase;
    mActionTargetStep = g.actionTargetStep;
    mPowerGemsMade = mReportedPowerGems = g.powerGemsMade;
    mHyperCubesMade = mReportedHyperCubes = g.hyperCubesMade;

    SettleLoadedGems();
    if (mState == STATE_LEVEL_TRANSITION) {
        EndWhirlpool(true);
        mFallDelay = 200;
        mState = STATE_FALLING;
    } else if (mState != STATE_LIGHTNING) {
        mFallDelay = 0;
        mState = STATE_FALLING;
    }
    mIdleTicks = 0;
    if (!mTimedMode)
        mBarDrain = mDrainSpeed = mDrainAccel = mDrainJerk = 0;
}

// Only the clearing step makes new gems, and a loaded game restarts from the
// falling step: gems that were clearing go now, and every hole is refilled,
// so the board is full. Outside a firing hyper cube no gem stays charged.
void CBoardLmx2::SettleLoadedGems() {
    const bool cubeFiring = mState == STATE_LIGHTNING;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem)
                continue;
            if (!cubeFiring)
                Disarm(gem);
            if (gem->mIsClearing && !cubeFiring) {
                ++mGemsCleared;
                DeleteGemAt(col, row);
            }
        }
    }
    if (!cubeFiring)
        RefillHoles();
    for (auto& row : mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            if (gem)
                PutAtRest(gem.get());
}

} // namespace Nuzo
