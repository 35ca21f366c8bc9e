// The game's end: "NO MOVES!" (classic and endless) or "TIME UP!" (action);
// the game goes into the player's record at once; the gems tremble for two
// seconds, burst and fall off the screen; then the application's game-over
// route takes over.

#include "source/board/CBoardLmx2.h"

#include "Resources/Resources.h"

#include <algorithm>

namespace Nuzo {

namespace {

// The profile's lifetime statistics.
enum Stat {
    STAT_BEST_SCORE = 0,
    STAT_TIME_PLAYED = 1,
    STAT_GEMS_COLLECTED = 3,
    STAT_BIGGEST_CASCADE = 4,
    STAT_BIGGEST_COMBO = 5,
    STAT_POWER_GEMS = 6,
    STAT_HYPER_CUBES = 7,
};
// Once a player has made this many, the tip about them is not offered again.
constexpr int kPowerGemsBeforeTipOff = 9;
constexpr int kHyperCubesBeforeTipOff = 4;

} // namespace

int CBoardLmx2::PlayedSeconds() const {
    return mPlaySeconds + static_cast<int>(static_cast<unsigned>(mUpdateCount - mPlayStartTick) / 100u);
}

void CBoardLmx2::EndGameNoMoves() { EndGame(L"NO MOVES!", SOUND_NO_MORE_MOVES); }

void CBoardLmx2::EndGameTimeUp() {
    mBarBlink = true;
    EndGame(L"TIME UP!", SOUND_TIME_UP);
}

void CBoardLmx2::EndGame(const wchar_t* text, int sound) {
    mServices.DoStrechyText(text, 80, Color::White, FONT_HUGE);
    mServices.PlaySample(sound);
    mSelectedPiece = nullptr;
    mTimePlayed = PlayedSeconds();
    mState = STATE_GAME_ENDING;
    mGameOverTimer = kGameOverTicks;
    ProcessEndGameInfo();
}

void CBoardLmx2::UpdateGameOverAnim() {
    mGemLightAmount = std::max(0.0f, mGemLightAmount - 0.02f);
    if (mGameOverTimer > 0) {
        const bool burst = --mGameOverTimer == 0;
        if (burst) {
            mGemsFlying = true;
            mBarBlink = false;
            mServices.PlaySample(SOUND_EXPLODE);
        }
        if (burst || mUpdateCount % 6 == 0) {
            for (auto& row : mGrid) {
                for (const std::unique_ptr<CPieceLmx2>& gem : row) {
                    if (!gem)
                        continue;
                    gem->mX = static_cast<float>(gem->mCol * kGemCellSize - 4 + CosmeticRand() % 9);
                    gem->mY = static_cast<float>(gem->mRow * kGemCellSize - 4 + CosmeticRand() % 9);
                    if (burst) {
                        gem->mFallVelocity = static_cast<float>((CosmeticRand() % 8) - 6) * 0.75f;
                        gem->mVelX = static_cast<float>((CosmeticRand() % 7) - 3) * 0.75f;
                    }
                }
            }
        }
    }
    if (mGameOverTimer == 0)
        AnimateGameOver();
}

// The burst gems fly until the last is 40 pixels below the board; the
// game-over route waits until the board is on screen.
void CBoardLmx2::AnimateGameOver() {
    const float bottom = static_cast<float>(mHeight + 40);
    bool allGone = true;
    for (auto& row : mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            if (!gem)
                continue;
            gem->mX += gem->mVelX;
            gem->mY += gem->mFallVelocity;
            gem->mZ += gem->mVelZ;
            gem->mVelZ += 0.15f;
            gem->mFallVelocity += 0.046875f;
            gem->mFallVelocity += 0.01171875f;
            allGone = allGone && gem->mY >= bottom;
        }
    }
    if (allGone && mShowState == SHOW_SHOWN) {
        mGemsFlying = false;
        mState = STATE_GAME_OVER;
        mServices.DoGameOver(true);
    }
}

void CBoardLmx2::ProcessEndGameInfo() {
    if (mEndInfoProcessed)
        return;
    BoardServices& s = mServices;
    const int mode = s.GameMode();
    mTimePlayed = PlayedSeconds();
    // Only what was not recorded before (at a load, or an earlier record) is added.
    auto addUnrecorded = [&s](int stat, int total, int& recorded) {
        s.SetStat(stat, s.GetStat(stat) + total - recorded);
        recorded = total;
    };
    addUnrecorded(STAT_TIME_PLAYED, mTimePlayed, mReportedPlaySeconds);
    addUnrecorded(STAT_POWER_GEMS, mPowerGemsMade, mReportedPowerGems);
    if (s.GetStat(STAT_POWER_GEMS) > kPowerGemsBeforeTipOff)
        s.DisableHint(1);
    addUnrecorded(STAT_HYPER_CUBES, mHyperCubesMade, mReportedHyperCubes);
    if (s.GetStat(STAT_HYPER_CUBES) > kHyperCubesBeforeTipOff)
        s.DisableHint(2);
    addUnrecorded(STAT_GEMS_COLLECTED, mGemsCleared, mReportedGemsCleared);
    if (!mEndlessMode)
        s.SetStat(STAT_BEST_SCORE, std::max(s.GetStat(STAT_BEST_SCORE), mScore));
    s.SetStat(STAT_BIGGEST_CASCADE, std::max(s.GetStat(STAT_BIGGEST_CASCADE), mBestCascade));
    s.SetStat(STAT_BIGGEST_COMBO, std::max(s.GetStat(STAT_BIGGEST_COMBO), mBestMovePoints));
    // Every game's level counts, whether it ended or was left.
    if (mLevelIndex > s.BestLevel(mode))
        s.SetBestLevel(mode, mLevelIndex);

    if (!mEndlessMode && mState == STATE_GAME_ENDING) {
        const int place = s.GetScorePos(mode, mScore);
        s.SetLastHighScorePos(place);
        if (place != -1) {
            std::wstring name = s.LastEnteredName();
            if (name.empty())
                name = L"Player";
            s.EnterScore(name, mode, mScore, mLevel);
        }
    }
    mEndInfoProcessed = true;
}

} // namespace Nuzo
