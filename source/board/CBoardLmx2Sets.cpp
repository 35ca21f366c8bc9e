// Finding and scoring runs: every run of three or more gems of one colour is
// marked for clearing and scored with the chain, length and power-gem
// bonuses times the level's multiplier; runs of four make a power gem, runs
// of five or more a hyper cube, and a gem shared by two runs (L, T and plus
// shapes) a power gem.

#include "source/board/CBoardLmx2.h"

#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

namespace {

constexpr int kNoColor = -1;
constexpr int kChainBonus[9] = {10, 20, 30, 40, 60, 80, 110, 160, 210};

int ChainBonus(int runsThisMove) { return kChainBonus[std::min(runsThisMove, 8)]; }

int LengthBonus(int length) {
    if (length <= 3)
        return 0;
    if (length <= 5)
        return 10 * length - 30;
    return 20 * length - 80;
}

// What one FindSets call gathers across both passes.
struct SetsCall {
    int runs = 0;
    int runXSum = 0;
    bool powerGemMade = false;
    bool hyperCubeMade = false;
    std::vector<std::pair<int, int>> explosions; // (col, row) of power gems set off
};

} // namespace

bool CBoardLmx2::FindSets(bool /*unused*/) {
    if (mRunsThisMove == 0)
        mMovePoints = 0;
    const int scoreBefore = mScore;
    const int now = mUpdateCount;
    SetsCall call;

    // A gem that changed colour during this update still matches as its old colour.
    auto effectiveColor = [&](int col, int row) {
        const CPieceLmx2* gem = mGrid[row][col].get();
        if (!gem)
            return kNoColor;
        return gem->mColorChangeStamp == now ? gem->mOldColor : gem->mColor;
    };

    auto handleRun = [&](int runColor, int length, int firstCol, int firstRow, int dCol, int dRow) {
        int setOff = 0;
        int newestStamp = 0;
        int newestCount = 0;
        int newestColSum = 0;
        int newestRowSum = 0;
        int xSum = 0;
        int ySum = 0;
        for (int i = 0; i < length; ++i) {
            CPieceLmx2* gem = mGrid[firstRow + i * dRow][firstCol + i * dCol].get();
            if (!gem || gem->mColor != runColor)
                continue; // turned into a hyper cube earlier in this call
            if (gem->mIsPower && gem->mPowerStamp != now) {
                gem->mIsPower = false;
                ++setOff;
                call.explosions.emplace_back(gem->mCol, gem->mRow);
            }
            if (gem->mMoveStamp > newestStamp) {
                newestStamp = gem->mMoveStamp;
                newestCount = newestColSum = newestRowSum = 0;
            }
            if (gem->mMoveStamp == newestStamp) {
                ++newestCount;
                newestColSum += gem->mCol;
                newestRowSum += gem->mRow;
            }
            xSum += static_cast<int>(gem->mX);
            ySum += static_cast<int>(gem->mY);
            if (!gem->mIsClearing) {
                if (gem->mPowerStamp != now) {
                    gem->mIsClearing = true;
                    gem->mClearTimer = 0;
                }
            } else {
                // Shared with a run handled earlier in this call.
                gem->mIsClearing = false;
                gem->mIsPower = true;
                gem->mPowerStamp = now;
                mCrossPowerGem = true;
                call.powerGemMade = true;
            }
        }

        // The special gem goes where the newest-moved gems came to rest.
        CPieceLmx2* centre = nullptr;
        if (newestCount > 0)
            centre = mGrid[newestRowSum / newestCount][newestColSum / newestCount].get();
        if (centre && length == 4) {
            centre->mIsClearing = false;
            centre->mIsPower = true;
            centre->mPowerStamp = now;
            mCrossPowerGem = false;
            ++mPowerGemsMade;
            call.powerGemMade = true;
        } else if (centre && length >= 5) {
            bool blastNearby = std::any_of(call.explosions.begin(), call.explosions.end(), [&](const auto& cell) {
                return std::abs(cell.first - centre->mCol) <= 1 && std::abs(cell.second - centre->mRow) <= 1;
            });
            if (!blastNearby) {
                centre->mIsClearing = false;
                centre->mOldColor = centre->mColor;
                centre->mColor = kHyperCubeColor;
                centre->mColorChangeStamp = now;
                ++mHyperCubesMade;
                call.hyperCubeMade = true;
            }
        }

        const int avgX = xSum / length;
        const int avgY = ySum / length;
        call.runXSum += avgX;
        ++call.runs;

        const int base = 20 * setOff + ChainBonus(mRunsThisMove) + LengthBonus(length);
        ++mRunsThisMove;
        const int points = static_cast<int>(base * mPointMultiplier);
        if (points > 0)
            DoPoints(points, avgX + 20, avgY + 12, PointColorOf(runColor));
    };

    // One line of cells from (startCol, startRow) stepping by (dCol, dRow).
    auto walkLine = [&](int startCol, int startRow, int dCol, int dRow) {
        int runColor = kNoColor;
        int length = 0;
        int firstCol = startCol;
        int firstRow = startRow;
        for (int i = 0; i <= kBoardCells; ++i) {
            const int col = startCol + i * dCol;
            const int row = startRow + i * dRow;
            const bool inLine = i < kBoardCells;
            const int color = inLine ? effectiveColor(col, row) : kNoColor;
            if (inLine && IsGemColor(color) && color == runColor) {
                ++length;
                continue;
            }
            if (length >= 3)
                handleRun(runColor, length, firstCol, firstRow, dCol, dRow);
            runColor = color;
            length = 1;
            firstCol = col;
            firstRow = row;
        }
    };

    for (int col = 0; col < kBoardCells; ++col)
        walkLine(col, 0, 0, 1);
    for (int row = 0; row < kBoardCells; ++row)
        walkLine(0, row, 1, 0);

    mExtraExplosions = 0;
    for (size_t i = 0; i < call.explosions.size(); ++i) {
        if (i > 0)
            ++mExtraExplosions;
        ExplodeAt(call.explosions[i].first, call.explosions[i].second);
    }

    if (call.runs > 0) {
        const int pan = GetPanPosition(call.runXSum / call.runs + 20);
        mIdleTicks = 0;
        int transfer = call.powerGemMade ? SOUND_MULTISHOT : (call.runs == 1 ? SOUND_TRANSFER : SOUND_TRANSFER_BIG);
        mServices.PlaySample(transfer, pan);
        if (call.hyperCubeMade)
            mServices.PlaySample(SOUND_HYPERGEM_CREATE, pan);
        const int comboSounds[] = {SOUND_COMBO_1, SOUND_COMBO_2, SOUND_COMBO_3,
                                   SOUND_COMBO_4, SOUND_COMBO_5, SOUND_COMBO_6};
        mServices.PlaySample(comboSounds[std::min(mCascadeCount, 5)], pan);
    }

    mMovePoints += mScore - scoreBefore;
    const int praiseSteps[3] = {60, 125, 275};
    for (int level = 1; level <= 3; ++level)
        if (mMovePoints >= static_cast<int>(mPointMultiplier * praiseSteps[level - 1]))
            mPraiseLevel = std::max(mPraiseLevel, level);
    return call.runs > 0;
}

void CBoardLmx2::DoPoints(int points, int x, int y, const Color& color) {
    const int n = static_cast<int>(std::min(points / mPointMultiplier, 80.0));
    const int lifetime = std::min(2 * n + 70, 180);
    mPointsWidgets.push_back(
        std::make_unique<Points>(mFloatFont, std::to_wstring(points), x, y, lifetime, Points::JUSTIFY_CENTRE, color, mWidth));
    mScore += points;
}

} // namespace Nuzo
