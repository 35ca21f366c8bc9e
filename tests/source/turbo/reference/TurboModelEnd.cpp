// The model's end of the game: time up, the last hurrah of the specials left
// on the board, the coins left on it, the multiplier cashed in for coins, and
// the statistics line of the report.

#include "tests/source/turbo/reference/TurboModel.h"

#include <cstdio>
#include <string>

namespace ZrModel {

void TurboModel::GameOver() {
    // The prestige holds the end until Winky has caught the feather.
    if (mEnded || mFinaleRunning || mPrestigeState <= 3)
        return;
    const bool first = !mTimeUp;
    if (first) {
        mScoreAtTimeUp = mPoints;
        mTimeUp = true;
        mStats[13] = mPointMultiplier;
        mStats[3] = GameSeconds() * 100;
        if (mVevarezInPlay)
            TriggerCentreVevarez();
    }
    int n = 0;
    bool coin = false;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            coin = coin || (g->flags & COIN);
            if (g->flags & VEVAREZ) {
                if (!mExplosionActive)
                    TriggerIriri(g, false, -1);
                ++n;
                ++mEndSpecialCount;
            } else if (g->flags & (FLAME | HYPERCUBE | STAR | MULTIPLIER | BUTTON)) {
                g->detonateTimer = mTimeUpTicks == 0 ? 175 + 25 * n : 25 * (n + 1);
                ++n;
                ++mEndSpecialCount;
            }
        }
    if (first && mEndSpecialCount == 0 && coin)
        mEndTimer = 190;
    const bool noSpecialSetOff = n == 0;
    for (int row = 0; row < 8 && n == 0; ++row)
        for (int col = 0; col < 8 && n == 0; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr || !(g->flags & COIN) || g->tallied || mEndTimer >= 21)
                continue;
            g->noPoints = true;
            TallyPiece(g);
            g->flags &= ~COIN;
            mEndTimer = 35;
            ++n;
        }
    if (noSpecialSetOff && (mBoosts & RARE_DOZAZIZ) && !mFinaleUsed) {
        // The finale starts two seconds later and holds the rest.
        mFinaleUsed = mFinaleRunning = true;
        mFinaleDelay = 120;
    }
    if (noSpecialSetOff && (mBoosts & RARE_VEVAREZ) && mVevarezCount == 7 && !mExplosionActive)
        StartPrestige();
    if (n != 0 || mFinaleRunning || mVevarezInPlay)
        return;
    if (mEndTimer == 0 && mPointMultiplier > 0 && mPoints >= 1000) {
        mCashingIn = true;
        mEndTimer = 10;
        mCoinsEarned += 100;
    }
    const int wait = mEndSpecialCount > 0 ? 200 : 125;
    if (mTimeUpTicks >= wait && mEndTimer == 0)
        mEnded = true;
}

// The line of a completed game, whose report comes after the shake and the
// fall, when nothing on the board changes any more.
std::string TurboModel::StatLine(int balance) const {
    const int completed = 1;
    const int multiplierAtEnd = mPointMultiplier;
    const int pointsAfterTimeUp = mPoints - mScoreAtTimeUp;
    static const char* const kNames[5] = {"Mystery", "Detonate", "Scramble", "5Sec", "FreeMult"};
    std::string boosts;
    for (int bit = 0; bit < 5; ++bit)
        if (mBoosts & (1u << bit))
            boosts += (boosts.empty() ? "" : "%7C") + std::string(kNames[bit]);
    char line[512];
    std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,0,0,0", completed,
                  mStats[3], mPoints, mStats[5], mStats[6], mStats[7], mStats[8], mStats[9], mStats[10], mStats[11],
                  mStats[12], mStats[13], multiplierAtEnd, mStats[16], mStats[17], pointsAfterTimeUp, mCoinsEarned,
                  balance + mCoinsEarned, boosts.c_str());
    return line;
}

} // namespace ZrModel
