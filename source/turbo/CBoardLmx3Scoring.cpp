// Every point of the game passes through AddPoints, which applies the
// multiplier, keeps the game and per-move totals and shows or merges the
// floating text. Around it: multiplier gems, coin gems, the counting of every
// removed gem, and the speed meter.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboColors.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Nuzo {

namespace {
// Turns gems, coins and sets into points and statistics, and keeps the speed meter that quickens
// swaps. IncPointMult and TallyCoin pay through AddPoints, which books its total through AddStat,
// for the game and also for the move when there is one. TallyPiece marks a gem with mTallied so
// that it counts once, and IncPointMult clears the multiplier flag, so a multiplier already paid
// during set detection is not paid again on removal.
const int kCoinDenominations[4] = {10, 25, 50, 100};
}

CBoardLmx3::MoveData* CBoardLmx3::FindMoveData(int moveId) {
    for (MoveData& move : mMoveData)
        if (move.mMoveId == moveId)
            return &move;
    return nullptr;
}

void CBoardLmx3::AddStat(int index, int moveId, int64_t amount) {
    mStats[index] += static_cast<int>(amount);
    if (moveId == -1)
        return;
    for (MoveData& move : mMoveData)
        if (move.mMoveId == moveId)
            move.mStats[index] += amount;
}

PointsLmx3* CBoardLmx3::AddPoints(int x, int y, int points, Color color, int popupId, bool, bool useMultiplier,
                                  int moveId) {
    if (points <= 0)
        return nullptr;
    // The Doz'a Ziz finale triples the points, together with the multiplier.
    const double factor = useMultiplier ? 5.0 * mPointMultiplier * (mDozaZizActive ? 3 : 1) : 1.0;
    // Fifty points at multiplier 2 become 50 * 5 * 2 = 500, or 1500 during the finale; without
    // useMultiplier they stay 50.
    const int scaled = static_cast<int>(points * factor);

    PointsLmx3* text = nullptr;
    if (x >= 0 && y >= 0) {
        y = std::max(y, 120);
        text = popupId != -1 ? mPointsManager.FindByPopupId(popupId) : nullptr;
        if (text != nullptr) {
            text->mState = 0;
            text->mAlpha = 1;
            text->mPoints += scaled;
            const std::string shown = std::to_string(text->mPoints);
            text->mText.assign(shown.begin(), shown.end());
            // A text not yet drawn can still move, so it settles halfway between its place and the
            // new one; once drawn it stays put.
            if (!text->mDrawn) {
                text->mX = (text->mX + static_cast<float>(x)) / 2;
                text->mY = (text->mY + static_cast<float>(y)) / 2;
            }
            text->mRawPoints += points;
        } else {
            // Made whether or not the font is loaded: the speed bonus adds to
            // these texts, so a game scores the same with and without drawing.
            text = mPointsManager.Add(
                std::make_unique<PointsLmx3>(FONT_FLOAT_POINTS, std::to_string(scaled), x, y, 1.0f, color));
            text->mPopupId = popupId;
            text->mMoveId = moveId;
            text->mPoints = scaled;
            text->mRawPoints = points;
        }
        text->mColor = Color(color.mRed, color.mGreen, color.mBlue, 191);
        // Life follows the points before the factor: up to 50 give 0.6, 550 give 1.4, and from
        // 1050 on it stays at 2.2.
        const float r = std::clamp((text->mRawPoints - 50) / 1000.0f, 0.0f, 1.0f);
        text->mLife = 0.6f + 1.6f * r;
    }

    // Stat 4 is booked in steps of at most 50, so 270 points give five steps of 50 and one of 20.
    // A remainder under 5 enters mPoints only.
    for (int n = scaled / 5; n > 0;) {
        const int chunk = std::min(n, 10);
        AddStat(4, moveId, 5 * chunk);
        n -= chunk;
    }
    mPoints += scaled;
    return text;
}

void CBoardLmx3::IncPointMult(CPieceLmx3* piece) {
    const int next = mPointMultiplier + 1;
    if (!mTimeUpIdle) {
        // The multiplier stops at 8 but next does not, so a gem taken at 8 pays 9000. With
        // mTimeUpIdle set the multiplier stays as it is, yet the points are still paid.
        mPointMultiplier = mPointMultiplier > 6 ? 8 : next;
        mMultiplierColor = piece->mColor;
    }
    piece->ClearFlag(CPieceLmx3::FLAG_MULTIPLIER);
    AddPoints(static_cast<int>(piece->CX()), static_cast<int>(piece->CY()), 1000 * next, AllGemColorOf(piece->mColor),
              piece->mPopupId, false, false, -1);
    if (mMultiplierSoundTimer == 0) {
        mServices.PlaySample(mTimeUp ? SOUND_MULTISHOT : SOUND_MULTIPLIER_TRIGGER);
        mMultiplierSoundTimer = 30;
    }
}

void CBoardLmx3::TallyCoin(CPieceLmx3* piece) {
    if (!piece->mNoPoints)
        AddPoints(static_cast<int>(piece->CX()), static_cast<int>(piece->CY()), 250, AllGemColorOf(piece->mColor),
                  piece->mPopupId, true, true, -1);
    ++mCoinsCollected;
    mCoinFlies.push_back({0.0f, {static_cast<int16_t>(piece->mY), static_cast<int16_t>(piece->mX)}});
    mCoinFlyActive = true;
    mCoinsEarned += kCoinDenominations[std::clamp(piece->mValueIndex, 0, 3)];
}

void CBoardLmx3::TallyPiece(CPieceLmx3* piece) {
    if (piece->mTallied)
        return;
    AddStat(5, piece->mMoveCreditId);
    piece->mTallied = true;
    if (piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
        IncPointMult(piece);
    if (piece->IsFlagSet(CPieceLmx3::FLAG_COIN)) {
        piece->mAlphaCurve.SetConstant(0.0);
        TallyCoin(piece);
    }
}

void CBoardLmx3::UpdateSpeedBonus() {
    const uint32_t gap = static_cast<uint32_t>(mIdleTicks - mLastMatchTick);
    // The fuller the meter, the sooner it decays: after 180 ticks without a match near 0, after
    // 100 at 1.
    if (gap >= 180 - 80 * mSpeedMeter)
        mSpeedMeter *= 0.993f;
    mSwapSpeedCurve.SetConstant(1 + 0.65 * mSpeedMeter);
    // A longer chain gets more time: 160 ticks at a chain of 1, 297 from 9 on. The swap speed was
    // set above from the old meter, so it returns to 1 on the next call.
    if (mSpeedChain > 0 && gap >= 125 + 17.1875 * std::min(mSpeedChain + 1, 10)) {
        mSpeedChain = 0;
        mSpeedMeter = 0;
        mSpeedBonusCurve.SetCurve("b+0,1,0.003333,1,~###       +~###  @####X####", nullptr);
    }
    if (mSpeedMeter > 0.6) {
        // The sound repeats every 200 calls while the meter stays above 0.6; the reset below lets
        // it start at once the next time.
        if (mFlameLoopTimer == 0 && !mTimeUp)
            mServices.PlaySample(SOUND_FLAMELOOP);
        mFlameLoopTimer = (mFlameLoopTimer + 1) % 200;
    } else {
        mFlameLoopTimer = 0;
    }
}

} // namespace Nuzo
