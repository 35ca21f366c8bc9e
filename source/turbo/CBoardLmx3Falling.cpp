// Gravity, the upward kick of a blast, and the refill: gaps close, new gems
// drop in from above with colours from the board's generator, a multiplier
// gem drops in when a move has cleared enough, coin gems appear, and the very
// first fill places the boosts the online service granted.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Nuzo {

namespace {

// This is added to a gem's speed in each update it spends in the air, scaled by the swap speed
// curve. At a curve value of 1 the factor is 1, at 2 it is 1.203125.
constexpr float kGravity = 0.0859375f;
// From this attempt on a refill is accepted even if FindMove finds no move, so a board that offers
// none cannot hold the colour loop on that account. The other conditions still apply.
constexpr int kAcceptAnyMoveAttempt = 150;
// Seven colours, each listed twice, so a draw out of 14 gives them equal chances.
const int kColorList[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};

// The upward kick of a blast on a point (dx, dy) from its centre: strongest
// straight above, fading beyond one cell.
float BumpSpeed(float force, float dx, float dy) {
    // The angle becomes a table index. For a point above the centre atan2 is negative, and abs
    // mirrors it into the half where the sine is positive, so the last factor makes the result
    // negative, which is upward. One cell straight above gives about -2.3 times the force, two
    // cells about half of that.
    const int index = std::abs(static_cast<int>(std::atan2(dy, dx) * 4096 / 6.28318) % 4096);
    const float d = std::max(std::sqrt(dx * dx + dy * dy) / CBoardLmx3::kCell - 1, 0.0f);
    return force * 0.7f / (d + 1) * SIN_TAB[index] * -3.28125f;
}

} // namespace

void CBoardLmx3::UpdateFalling() {
    // While paused the speeds and the stored kicks are wiped, so gems do not carry on with an old
    // speed once the pause ends.
    if (mPaused) {
        for (auto& row : mBoard)
            for (CPieceLmx3* piece : row)
                if (piece != nullptr)
                    piece->mFallVelocity = 0;
        std::fill(std::begin(mBumpVelocities), std::end(mBumpVelocities), 0.0f);
        return;
    }
    if (EffectsRunning())
        return;
    const double swapSpeed = mSwapSpeedCurve.GetOutVal();
    float hardLandingX = 0;
    int hardLandings = 0;
    // Columns are walked from the bottom up because each gem in the air is limited by the one
    // below it: floor holds that gem's y and speedBelow its speed. The start value of 1200 lies
    // below the board, so the lowest gem meets no limit.
    for (int col = 0; col < kGrid; ++col) {
        float floor = 1200;
        float speedBelow = 0;
        for (int row = kGrid - 1; row >= 0; --row) {
            CPieceLmx3* piece = mBoard[row][col];
            if (piece == nullptr)
                continue;
            // A gem in a swap slide or being destroyed does not fall, since the slide sets its
            // position. If a blast has thrown it upward it still moves here until its speed is no
            // longer negative.
            const bool heldOrDying = IsHeldBySwap(piece) || piece->mDestroyed;
            if (heldOrDying && piece->mFallVelocity >= 0)
                continue;
            const float velocity = piece->mFallVelocity;
            piece->mY += velocity;
            // The gem's cell is its landing place. FillInBlanks changes the cell at once and
            // leaves mY alone, so the gap between the two is the distance left to fall. Snapping
            // to the cell stops a fast gem from overshooting.
            if (piece->mY >= static_cast<float>(row * kCell)) {
                piece->mY = static_cast<float>(row * kCell);
                speedBelow = velocity;
                if (velocity >= 0.625f) {
                    hardLandingX += piece->mX + 20;
                    ++hardLandings;
                }
                if (velocity > 0) {
                    if (piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
                        mServices.PlaySample(SOUND_VEVAREZ_GEM_DROP);
                    mFindSetsRepeat = 1;
                }
                piece->mFallVelocity = 0;
            } else {
                // In the air a gem may come no nearer than one cell to the gem below. If it would,
                // it is set on top of that gem and takes over its speed, so the two move as a
                // stack. Otherwise gravity speeds it up.
                floor -= kCell;
                if (piece->mY >= floor) {
                    piece->mY = floor;
                    piece->mFallVelocity = speedBelow;
                } else {
                    piece->mFallVelocity += kGravity * static_cast<float>((swapSpeed - 1) * 0.203125 + 1);
                    mBoardPhase = PHASE_FALLING;
                }
                speedBelow = piece->mFallVelocity;
            }
            floor = piece->mY;
            if (piece->mFallVelocity != 0)
                piece->mMovedStamp = mUpdateCnt;
        }
    }
    // One landing sound serves all columns of an update, panned to the average x of the hard
    // landings, and at least 8 updates must lie between two such sounds.
    if (hardLandings > 0 && std::abs(mFallSoundStamp - mUpdateCnt) > 7) {
        mFallSoundStamp = mUpdateCnt;
        mServices.PlaySample(SOUND_GEM_HIT, GetPanPosition(static_cast<int>(hardLandingX / hardLandings)));
    }
}

// Throws up the gems whose centres lie above the blast at (x, y), given in grid pixels, and stores
// per column the speed that FillInBlanks gives to gems entering there.
void CBoardLmx3::BumpColumns(int x, int y, float force) {
    for (int col = 0; col < kGrid; ++col) {
        bool kicked = false;
        float kick = 0;
        float last = 0;
        for (int row = kGrid - 1; row >= 0; --row) {
            CPieceLmx3* piece = mBoard[row][col];
            if (piece == nullptr || piece->mY + 20 >= static_cast<float>(y))
                continue;
            const float v = BumpSpeed(force, piece->mX + 20 - static_cast<float>(x), piece->mY + 20 - static_cast<float>(y));
            // The lowest gem above the blast sets the kick for the whole column, so the stack
            // rises together instead of pulling apart. Up is negative, so min keeps the stronger
            // kick when blasts overlap.
            if (!kicked) {
                kicked = true;
                kick = v;
            }
            last = v;
            piece->mFallVelocity = std::min(piece->mFallVelocity, kick);
            // The slide controls the position of a gem in a swap. Its upward speed, and that of
            // the gems below it in the column, is therefore cancelled, or they would rise into the
            // sliding gem.
            if (std::any_of(mSwapData.begin(), mSwapData.end(),
                            [piece](const SwapData& s) { return s.mPiece == piece || s.mTarget == piece; }))
                for (int below = row; below < kGrid; ++below)
                    if (CPieceLmx3* held = mBoard[below][col]; held != nullptr && held->mFallVelocity < 0)
                        held->mFallVelocity = 0;
        }
        // The edge above the board: where the column's new gems come from.
        last = BumpSpeed(force, static_cast<float>(col * kCell + 20 - x), static_cast<float>(-20 - y));
        if (!kicked)
            kick = last;
        // The kick for incoming gems is weaker, 0.3125 of the stronger of the two values. In a
        // column where no gem was kicked, both values are the one for the edge above the board.
        mBumpVelocities[col] = std::min(last, kick) * 0.3125f;
    }
}

namespace {

// A run of three or more in a row or column through a multiplier gem that
// this update's refill created.
bool RunThroughNewMultiplier(const CBoardLmx3& board) {
    // The first pass reads rows, the second columns. An empty cell or a gem of colour -1 breaks
    // the run. FillInBlanks needs this check during play, when it otherwise lets ready-made sets
    // through.
    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < CBoardLmx3::kGrid; ++line) {
            int color = -1, length = 0;
            bool holdsNew = false;
            for (int i = 0; i < CBoardLmx3::kGrid; ++i) {
                const CPieceLmx3* gem = pass == 0 ? board.At(line, i) : board.At(i, line);
                const bool isNew = gem != nullptr && gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER) &&
                                   gem->mCreatedStamp == board.mUpdateCnt;
                if (gem != nullptr && gem->mColor != -1 && gem->mColor == color) {
                    ++length;
                    // Stays true for the rest of the run, so the new gem may stand anywhere in it.
                    holdsNew |= isNew;
                } else {
                    color = gem != nullptr ? gem->mColor : -1;
                    length = 1;
                    holdsNew = isNew;
                }
                if (length >= 3 && holdsNew && color != -1)
                    return true;
            }
        }
    return false;
}

} // namespace

void CBoardLmx3::FillInBlanks(bool duringPlay) {
    if (mGameEnded != 0)
        return;
    // A single gem with a running detonate timer holds back the whole refill, so no column shifts
    // before it has gone off.
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece != nullptr && piece->mDetonateTimer > 0)
                return;

    std::vector<CPieceLmx3*> newGems;
    float speed[kGrid];
    int credit[kGrid];
    // Local copies of each column's speed and move credit. They are overwritten by the last gem
    // moved down, so a new gem follows the one it enters behind.
    for (int col = 0; col < kGrid; ++col) {
        speed[col] = mBumpVelocities[col];
        credit[col] = mNextColumnCredit[col];
    }
    // Each pass closes one gap per stretch of column and adds at most one gem on top. With rows 5
    // and 6 empty, the first pass moves rows 0 to 4 down by one and fills row 0, the second does
    // the same again, and a third finds nothing to change.
    for (bool changed = true; changed;) {
        changed = false;
        for (int col = 0; col < kGrid; ++col) {
            float top = -64;
            bool gapBelow = false;
            for (int row = kGrid - 1; row >= 0; --row) {
                CPieceLmx3* piece = mBoard[row][col];
                if (piece == nullptr) {
                    gapBelow = true;
                    continue;
                }
                piece->mCanMatch = true;
                top = std::min(top, piece->mY);
                if (!gapBelow)
                    continue;
                // A held or dying gem keeps its cell and carries the gems above it, so the gap
                // below it stays open for now.
                if (IsHeldBySwap(piece) || piece->mDestroyed) {
                    gapBelow = false;
                    continue;
                }
                mBoard[row + 1][col] = piece;
                mBoard[row][col] = nullptr;
                ++piece->mRow;
                // A gem at rest starts with speed 1 plus the column's kick. One already moving
                // keeps its speed, so a longer gap does not push it again.
                if (piece->mFallVelocity == 0) {
                    piece->mFallVelocity = mBumpVelocities[col] + 1.0f;
                    piece->mMovedStamp = mUpdateCnt;
                }
                speed[col] = piece->mFallVelocity;
                credit[col] = piece->mMoveCreditId;
                changed = true;
            }
            if (mBoard[0][col] == nullptr) {
                auto* piece = new CPieceLmx3(this);
                piece->mCol = col;
                piece->mRow = 0;
                // Slightly slower than the gem ahead, so that it does not run into it: behind a
                // gem at 1.0 it starts at 0.828125.
                piece->mFallVelocity = speed[col] - 0.171875f;
                piece->mCreatedStamp = piece->mMovedStamp = mUpdateCnt;
                piece->mMoveCreditId = credit[col];
                piece->mX = static_cast<float>(col * kCell);
                // Starts above the highest gem of the column, and at least above -64, with 0 to 4
                // pixels of scatter. The first gem over a resting column appears between -111.125
                // and -107.125, and later ones stack above it.
                piece->mY = top - 40 - static_cast<float>(mRand.Next() % 5) - 3.125f;
                mBoard[0][col] = piece;
                newGems.push_back(piece);
                changed = true;
            }
            mNextColumnCredit[col] = -1;
        }
    }
    if (newGems.empty())
        return;

    const bool wantMultiplier = WantSpecialPiece(newGems);
    // The new gems are wiped and drawn again until a colouring is accepted. Draws come from the
    // board's generator, so adding, dropping or reordering one changes every later result.
    for (int attempt = 0;; ++attempt) {
        for (CPieceLmx3* gem : newGems) {
            gem->ClearFlags();
            gem->mColor = -1;
            gem->mCanTrigger = gem->mCanMatch = true;
            gem->mValueIndex = 0;
        }
        if (wantMultiplier)
            DropSpecialPiece(newGems);
        for (CPieceLmx3* gem : newGems)
            if (gem->IsPlain())
                gem->mColor = kColorList[mRand.Next(14)];
        // The first fill may hold no ready-made set, a refill during play may. PiecesDropped
        // stands last because it creates coins and plays their sound, which must not happen for a
        // colouring the other tests reject.
        const bool accepted = (FindMove(nullptr, 0, true, true, false) || attempt >= kAcceptAnyMoveAttempt) &&
                              (duringPlay || !HasSet(nullptr)) && !RunThroughNewMultiplier(*this) &&
                              PiecesDropped(newGems);
        if (accepted)
            break;
    }
    if (wantMultiplier)
        CommitSpecialDrop(newGems);
    if (mFirstDrop)
        PlaceFirstFillBoosts();
}

bool CBoardLmx3::WantSpecialPiece(std::vector<CPieceLmx3*>&) {
    mWantMultiplier = false;
    if (!mCanSpawnMultiplier || mMultiplierThreshold == 0 || mTimeUp)
        return false;
    int64_t cleared = 0;
    for (const MoveData& move : mMoveData)
        cleared = std::max(cleared, move.mStats[5]);
    int m = mPointMultiplier;
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            m += piece != nullptr && piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER);
    // Multiplier gems still on the board count towards m. At m = 1 the first gem needs one move
    // that cleared at least 12, and none made before; above that the threshold decides. With a
    // multiplier of 3 and two gems waiting, m is 5. From 8 on no more are made.
    const bool wanted = m != 1 ? cleared >= mMultiplierThreshold : mLastMultiplierTick == 0 && cleared >= 12;
    if (!wanted || m >= 8)
        return false;
    mWantMultiplier = true;
    return true;
}

// Draws the multiplier gem's place and colour for one colour attempt; the
// count and the sound wait for the accepted attempt (CommitSpecialDrop).
void CBoardLmx3::DropSpecialPiece(std::vector<CPieceLmx3*>& newGems) {
    if (mMultiplierGemsMade >= 7)
        return;
    CPieceLmx3* gem = newGems[mRand.Next() % newGems.size()];
    // Looks for a colour that at least four gems with y above 0 already have, so the multiplier
    // has partners to match. After seven draws the last colour stands, whatever its count.
    for (int i = 0; i < 7; ++i) {
        gem->mColor = static_cast<int>(mRand.Next() % 7);
        int sameColor = 0;
        for (auto& row : mBoard)
            for (CPieceLmx3* piece : row)
                sameColor += piece != nullptr && piece->mColor == gem->mColor && piece->mY > 0;
        if (sameColor >= 4)
            break;
    }
    RemoveGemsFromTurboBatch(gem);
    RemoveGemsFromMultiFontBatch(gem);
    gem->SetFlag(CPieceLmx3::FLAG_MULTIPLIER, true);
}

void CBoardLmx3::CommitSpecialDrop(std::vector<CPieceLmx3*>& newGems) {
    // Nothing is counted unless the accepted colouring really holds a multiplier gem, since
    // DropSpecialPiece places none after the seventh.
    if (mMultiplierGemsMade >= 7 ||
        std::none_of(newGems.begin(), newGems.end(),
                     [](CPieceLmx3* gem) { return gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER); }))
        return;
    if (mIntroTicks2 < 1)
        mServices.PlaySample(SOUND_MULTIPLIER_MAKE);
    ++mMultiplierGemsMade;
    mLastMultiplierTick = mGameTicks;
    // Either of these two makes WantSpecialPiece refuse, so no further multiplier drops until both
    // are set again.
    mCanSpawnMultiplier = false;
    mMultiplierThreshold = 0;
}

// Coin gems during play. (The rare gem that drops its own pieces is not part
// of this board yet; nothing here refuses a refill.)
bool CBoardLmx3::PiecesDropped(std::vector<CPieceLmx3*>& newGems) {
    // A refusal here rejects the whole colouring, and FillInBlanks draws another before any coin
    // is made.
    if (!DropVevarezPiece(newGems))
        return false;
    if (mTimeUp)
        return true;
    for (CPieceLmx3* gem : newGems) {
        // A coin needs a gem of colour 0 and at least 1000 game ticks since the last coin. Setting
        // mLastCoinTick inside the loop therefore limits a refill to one coin.
        if (gem->mColor != 0 || mGameTicks - mLastCoinTick < 1000)
            continue;
        // The draw comes before the IsPlain test, so a gem that is not plain uses up a random
        // number too. Swapping the two tests would shift the generator's sequence.
        if (mRand.Next() % 2 != 0 || !gem->IsPlain())
            continue;
        mLastCoinTick = mGameTicks;
        mServices.PlaySample(SOUND_COIN_CREATED);
        gem->ClearFlags();
        gem->SetFlag(CPieceLmx3::FLAG_COIN, true);
        gem->mValueIndex = 3;
    }
    return true;
}

} // namespace Nuzo
