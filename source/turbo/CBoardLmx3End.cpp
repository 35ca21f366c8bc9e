// The end of a game: time up, the last hurrah (specials on the board go off
// one by one, coin gems are collected), the multiplier cashed in for coins,
// the shake and fall, and the one report to the online service with the
// statistics line. Quit reports an abandoned game.

#include "Resources/Resources.h"
#include "source/online/CoinFigures.h"
#include "source/turbo/CBoardLmx3.h"

#include <string>

namespace Nuzo {

namespace {

bool IsHurrahSpecial(const CPieceLmx3& piece) {
    for (int flag : {CPieceLmx3::FLAG_FLAME, CPieceLmx3::FLAG_HYPERCUBE, CPieceLmx3::FLAG_STAR,
                     CPieceLmx3::FLAG_MULTIPLIER, CPieceLmx3::FLAG_DETONATE, CPieceLmx3::FLAG_SCRAMBLE,
                     CPieceLmx3::FLAG_VEVAREZ})
        if (piece.IsFlagSet(flag))
            return true;
    return false;
}

// Half the size of the multiplier badge the cash-in coins fly from.
constexpr int kBadgeHalf = 25 / 2;

} // namespace

void CBoardLmx3::GameOver() {
    // The finales hold the end; the prestige lets the end go on once Winky
    // has caught the feather.
    if (mDozaZizActive || mPrestigeState <= 3)
        return;
    const bool firstCall = !mTimeUp;
    if (firstCall) {
        mScoreAtTimeUp = mPoints;
        mServices.DoStrechyText(L"TIME UP!", 120, Color::White, FONT_HUGE);
        mServices.PlaySample(SOUND_TIME_UP);
        mTimeUp = true;
        mGameSpeedCurve.SetCurve("b;0,1,0.003333,1,~###    I~### qy|Em   e}###", nullptr);
        // Stepped by the frame step rather than read from a clock.
        mGameSpeedCurve.mTimeBased = false;
        mStats[13] = mPointMultiplier;
        mStats[3] = GameSeconds() * 100;
        if (mVevarezIririInPlay)
            TriggerCentreVevarez();
    }

    int n = 0;
    bool coinOnBoard = false;
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row) {
            if (piece == nullptr)
                continue;
            coinOnBoard |= piece->IsFlagSet(CPieceLmx3::FLAG_COIN);
            if (!IsHurrahSpecial(*piece))
                continue;
            if (!piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
                piece->mDetonateTimer = mTimeUpTicks == 0 ? 175 + 25 * n : 25 * (n + 1);
            else if (!mVevarezExplosionActive)
                TriggerIriri(piece, false, -1);
            ++n;
            ++mEndSpecialCount;
        }
    if (firstCall && mEndSpecialCount == 0 && coinOnBoard)
        mEndTimer = 190;

    const bool noSpecialSetOff = n == 0;
    if (n == 0 && mEndTimer < 21) {
        for (auto& row : mBoard)
            for (CPieceLmx3* piece : row)
                if (n == 0 && piece != nullptr && piece->IsFlagSet(CPieceLmx3::FLAG_COIN) && !piece->mTallied) {
                    piece->mNoPoints = true;
                    TallyPiece(piece);
                    piece->mAlphaCurve.SetConstant(1.0);
                    piece->ClearFlag(CPieceLmx3::FLAG_COIN);
                    mEndTimer = 35;
                    ++n;
                }
    }
    if (noSpecialSetOff && (mBoostsActive & (1u << RARE_DOZAZIZ)) != 0) {
        // The Doz'a Ziz finale starts two seconds later and holds the rest.
        mBoostsActive &= ~(1u << RARE_DOZAZIZ);
        mDozaZizActive = true;
        mDozaZizDelay = 120;
    }
    if (noSpecialSetOff && (mBoostsActive & (1u << RARE_VEVAREZ)) != 0 && mVevarezCount == 7 &&
        !mVevarezExplosionActive)
        StartPrestige();
    if (n != 0 || mDozaZizActive || mVevarezIririInPlay)
        return;

    if (mEndTimer == 0) {
        mLastHurrahCurve.IncInVal();
        if (mPointMultiplier > 0 && mPoints >= 1000) {
            mBoardPhase = PHASE_CASH_IN;
            const bool landscape = mServices.IsLandscape();
            const int16_t y = static_cast<int16_t>(landscape ? 38 + kBadgeHalf : -47 + kBadgeHalf);
            const int16_t x = static_cast<int16_t>(landscape ? (mGridRect.mX / 2 - kBadgeHalf) - mGridRect.mX - 4 : 277);
            mCoinFlies.push_back({0.0f, {y, x}});
            mEndTimer = 10;
            mCoinFlyActive = true;
            mCoinsEarned += 100;
        }
    }
    const int wait = mEndSpecialCount > 0 ? 200 : 125;
    if (mTimeUpTicks < wait || mEndTimer != 0)
        return;
    mBoardPhase = mBoardPhase == PHASE_FINISHED ? PHASE_FINISHED : PHASE_SHAKE;
    if (mBoardPhase != PHASE_FINISHED || mPrestigeState != PRESTIGE_IDLE || mGameEnded != 0)
        return;
    DeleteSavedGame();
    mStats[14] = mPointMultiplier;
    mGameEnded = 1;
    mStats[2] = 1;
    mStats[18] = mPoints - mScoreAtTimeUp;
    mServices.Online().endGame(mPoints, mCoinsEarned, true, GetGameStatString().c_str());
    mServices.UpdateCoinEarned(mCoinsEarned);
    mServices.DoGameOver(true);
}

// The service hears of each game once: a second Quit, or the end of a game
// already abandoned, reports nothing more.
void CBoardLmx3::Quit() {
    if (mGameEnded != 0)
        return;
    mStats[2] = 0;
    mServices.Online().endGame(mPoints, mCoinsEarned, false, GetGameStatString().c_str());
    mGameEnded = 1;
}

const std::string& CBoardLmx3::GetGameStatString() {
    if (mStats[3] > 0)
        mFpsAverage = static_cast<int>(static_cast<float>(mFramesTotal) / (static_cast<float>(mStats[3]) / 100.0f));
    static const char* const kBoostNames[5] = {"Mystery", "Detonate", "Scramble", "5Sec", "FreeMult"};
    std::string boosts;
    for (int bit = 0; bit < 5; ++bit) {
        if ((mBoostsActive & (1u << bit)) == 0)
            continue;
        if (!boosts.empty())
            boosts += "%7C";
        boosts += kBoostNames[bit];
    }
    const int coinTotal = CoinSum(int64_t{mServices.Online().getCoinBalance()} + mCoinsEarned);
    // Built as a string: nothing is cut, however long the numbers grow.
    std::string line;
    auto field = [&line](const std::string& text) {
        if (!line.empty())
            line += ',';
        line += text;
    };
    for (int value : {mStats[2], mStats[3], mPoints, mStats[5], mStats[6], mStats[7], mStats[8], mStats[9], mStats[10],
                      mStats[11], mStats[12], mStats[13], mStats[14], mStats[16], mStats[17], mStats[18],
                      mCoinsEarned, coinTotal})
        field(std::to_string(value));
    field(boosts);
    for (int value : {mFpsAverage, mFpsMin, mFpsMax})
        field(std::to_string(value));
    mStatString = line;
    return mStatString;
}

} // namespace Nuzo
