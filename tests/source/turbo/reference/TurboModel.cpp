// The model's core: the grid and its gems, the frame and the game update in
// their order, the rest and idle tests, swaps and the speed chain.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <cmath>

namespace ZrModel {

namespace {

const char* const kSwapCurve = "b+-1,1,0.033333,1,~x:*    }Ppt+     $#LPR";
const char* const kSwapBackCurve = "b+-1,1,0.033333,1,#$)h B####    cObb4   z~LPQ";

} // namespace

// A seed of 0 is replaced by 4357, so those two seeds play the same game. The first deal goes
// through FillInBlanks with duringPlay false.
TurboModel::TurboModel(uint32_t seed, unsigned boosts)
    : mGen(seed == 0 ? 4357u : seed), mBoosts(boosts), mFiveSeconds((boosts & BOOST_5SEC) != 0) {
    mNextColumnCredit.fill(-1);
    FillInBlanks(false);
    ResolveMysteryGem();
}

// Positions off the board and empty cells both give null, so queued moves and neighbour lookups
// need no bounds check of their own.
Gem* TurboModel::At(int row, int col) const {
    if (row < 0 || row > 7 || col < 0 || col > 7 || mCells[row][col] == 0)
        return nullptr;
    return ById(mCells[row][col]);
}

// The map keeps each gem at a fixed address, so a pointer from here survives other gems being
// added or erased and dies only with its own gem.
Gem* TurboModel::ById(int id) const {
    auto it = mGems.find(id);
    return it == mGems.end() ? nullptr : const_cast<Gem*>(&it->second);
}

// Only mGems gets the new gem; the caller still has to write its id into mCells. Ids start at 1
// because 0 marks an empty cell. The constant 0 curve makes Gliding false from the start.
Gem& TurboModel::NewGem() {
    Gem& gem = mGems[mNextId];
    gem.id = mNextId++;
    gem.moveCurve.SetConstant(0.0);
    return gem;
}

// Swaps the logical cells only and leaves the drawn x and y alone. Calling it twice restores the
// board, which is how swaps are tried out and taken back.
void TurboModel::Exchange(Gem* a, Gem* b) {
    std::swap(a->col, b->col);
    std::swap(a->row, b->row);
    mCells[a->row][a->col] = a->id;
    mCells[b->row][b->col] = b->id;
}

// Until a swap is applied its gems are held: they neither rest nor may join another swap.
// UpdateSwapping sets applied just before judging, so this test lets both gems go for the search.
bool TurboModel::InUnappliedSwap(const Gem* gem) const {
    for (const Swap& s : mSwaps)
        if (!s.applied && (s.piece == gem->id || s.target == gem->id))
            return true;
    return false;
}

bool TurboModel::InAnySwap(const Gem* gem) const {
    for (const Swap& s : mSwaps)
        if (s.piece == gem->id || s.target == gem->id)
            return true;
    return false;
}

bool TurboModel::Gliding(const Gem* gem) {
    return gem->moveCurve.GetOutVal(gem->moveCurve.GetInVal()) != 0;
}

// The exact float comparison works because cell positions are small whole numbers, such as 120 for
// row 3. Only y is compared; a gem sliding sideways is caught by its open swap.
bool TurboModel::AtRest(const Gem* gem) const {
    // A Vevarez Iriri counting down to its removal still rests.
    return gem->vel == 0 && gem->y == static_cast<float>(gem->row * 40) && !gem->destroyed && gem->canMatch &&
           (gem->detonateTimer == 0 || (gem->flags & VEVAREZ)) && !InUnappliedSwap(gem) && !Gliding(gem);
}

// Looser than AtRest in that speed and height are not asked, so a falling gem can pass. It is
// stricter for a Vevarez Iriri, whose running countdown rules it out here.
bool TurboModel::FreeToMove(const Gem* gem) const {
    return gem != nullptr && !gem->destroyed && !InUnappliedSwap(gem) && gem->canMatch && gem->detonateTimer == 0 &&
           !Gliding(gem);
}

// The pointer leads into a vector, so it must not be kept across a push onto mMoves.
Move* TurboModel::FindMoveRecord(int moveId) {
    for (Move& m : mMoves)
        if (m.moveId == moveId)
            return &m;
    return nullptr;
}

// The order of the tests decides what a gem with several flags shows: a removed gem is '*'
// whatever it was, and a flame that also carries a multiplier is 'F'.
std::vector<std::string> TurboModel::Grid() const {
    std::vector<std::string> rows;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int col = 0; col < 8; ++col) {
            const Gem* g = At(row, col);
            if (g == nullptr)
                line += '.';
            else if (g->destroyed)
                line += '*';
            else if (g->flags & HYPERCUBE)
                line += 'H';
            else if (g->flags & STAR)
                line += 'S';
            else if (g->flags & FLAME)
                line += 'F';
            else if (g->flags & MULTIPLIER)
                line += 'M';
            else if (g->flags & COIN)
                line += 'C';
            else if (g->flags & VEVAREZ)
                line += 'V';
            else
                line += static_cast<char>('0' + g->color);
        }
        rows.push_back(line);
    }
    return rows;
}

// ---------------------------------------------------------------- the cycle

void TurboModel::QueueMove(int col, int row, int toCol, int toRow) { mQueued.push_back({col, row, toCol, toRow}); }

void TurboModel::Frame(bool shown, int updates) {
    const int ticksBefore = mGameTicks;
    mShown = shown;
    // A turn of the device puts every gem onto its cell, whatever runs.
    if (mLandscape != mLaidOutLandscape) {
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (Gem* g = At(row, col); g != nullptr) {
                    g->x = static_cast<float>(col * 40);
                    g->y = static_cast<float>(row * 40);
                }
        mLaidOutLandscape = mLandscape;
    }
    for (int i = 0; i < updates; ++i)
        Update();
    if (!mShown || EffectsRunning() || mBoostBusy >= 1)
        return;
    // Counted by frame, not by game update, so it goes on at the same pace when slow motion leaves
    // a frame without updates.
    if (mTimeUp)
        ++mTimeUpTicks;
    // The frame's own step while the game is live.
    if (mMultiplierThreshold == 0)
        mMultiplierThreshold = 20;
    // Due after 400 counted updates, and only in a frame that moved the game clock. The threshold
    // drops by 1 to 5 but not below 5, so 20 becomes 15 to 19. The draw comes from the shared
    // generator, so taking it at another moment would shift later draws.
    if (mMultiplierTimer > 399 && mGameTicks != ticksBefore) {
        mMultiplierThreshold = std::max(5, mMultiplierThreshold - 1 - static_cast<int>(Next() % 5));
        mMultiplierTimer = 0;
    }
}

void TurboModel::Update() {
    if (mShown)
        RunQueuedMove();
    // Moves are dropped even when the board is not shown yet or the move was refused; none is
    // retried in a later update.
    mQueued.clear();
    ++mUpdateCnt;
    UpdateGame();
}

void TurboModel::RunQueuedMove() {
    // Swaps opened by earlier entries already count, so a second queued move of the same gem is
    // refused.
    for (const Queued& q : mQueued) {
        Gem* gem = At(q.row, q.col);
        Gem* target = At(q.toRow, q.toCol);
        if (gem != nullptr && (gem->flags & BUTTON) && !mTimeUp) {
            if (gem->flags & DETONATE)
                TapDetonate(gem);
            else
                TapScramble();
            continue;
        }
        if (gem == nullptr || target == nullptr || !IsSwapLegal(gem, q.toRow, q.toCol))
            continue;
        const int moveId = mMoveCounter++;
        mMoves.push_back({moveId, {}});
        // Both gems carry the same move id. The stamps differ by one, 100 and 99 at update 100, so
        // the gem the player moved is the later of the two.
        gem->moveCredit = target->moveCredit = moveId;
        gem->movedStamp = mUpdateCnt;
        target->movedStamp = mUpdateCnt - 1;
        Swap swap{gem->id, target->id, q.toCol - gem->col, q.toRow - gem->row, {}};
        swap.curve.SetCurve(kSwapCurve, nullptr);
        // Scaled once when the swap opens, so a later change of the speed meter does not touch a
        // slide under way. A full meter gives 1.65 times the pace.
        swap.curve.mIncrement *= mSwapSpeed;
        mSwaps.push_back(std::move(swap));
    }
}

bool TurboModel::IsSwapLegal(const Gem* gem, int row, int col) const {
    if (EffectsRunning())
        return false;
    if (!AtRest(gem))
        return false;
    const Gem* t = At(row, col);
    if (t != nullptr && !AtRest(t))
        return false;
    // The distance is the sum of both axes, so a diagonal step gives 2 and is refused. A button
    // gem must name its own cell, distance 0.
    if (std::abs(row - gem->row) + std::abs(col - gem->col) != ((gem->flags & BUTTON) ? 0 : 1))
        return false;
    return !(t != nullptr && (gem->flags & HYPERCUBE) && (t->flags & BUTTON));
}

bool TurboModel::IsSwapLegal(int col, int row, int toCol, int toRow) const {
    const Gem* gem = At(row, col);
    return gem != nullptr && IsSwapLegal(gem, toRow, toCol);
}

void TurboModel::UpdateGame() {
    const bool live = mShown && !EffectsRunning() && mBoostBusy < 1;
    if (live) {
        ++mGameTicks;
        if (mGameTicks >= 250)
            ++mMultiplierTimer;
        if (!mTimeUp)
            mStats[3] = std::max(mGameTicks - 200, 0);
        // The finale's two seconds count here, before this update's end
        // sequence can start it.
        if (mFinaleRunning)
            --mFinaleDelay;
        if (mVevarezDropDelay > 0)
            --mVevarezDropDelay;
    }
    if (mShown && !mEnded) {
        if (!EffectsRunning()) {
            mFieryTimer = std::max(mFieryTimer - 0.00125f, 0.0f);
            if (mSpeedMeter >= 1.0 && mFieryTimer <= 0)
                mSpeedMeter = 0;
        }
        if (mExplosionActive)
            UpdateExplosion();
        // The set search sees pending swaps as made.
        for (Swap& s : mSwaps)
            if (s.pending) {
                // The direction is flipped with the exchange so that it still points from the
                // piece to its partner. No gem can be in two waiting swaps, so the exchanges do
                // not overlap and undoing them in the same order restores the grid.
                Exchange(ById(s.piece), ById(s.target));
                s.dCol = -s.dCol;
                s.dRow = -s.dRow;
            }
        if (mFindSetsRepeat > 0) {
            FindSets(false, nullptr, nullptr);
            mFindSetsRepeat = mFindSetsRepeat < 2 ? 0 : mFindSetsRepeat - 1;
        }
        for (Swap& s : mSwaps)
            if (s.pending) {
                Exchange(ById(s.piece), ById(s.target));
                s.dCol = -s.dCol;
                s.dRow = -s.dRow;
            }
        if (!EffectsRunning())
            FillInBlanks(true);
        UpdateMoveData();
        UpdateSwapping();
        UpdateFalling();
    }
    for (float& b : mBump)
        b = std::min(b + 0.0859375f, 0.0f);
    // A second decrement follows in the cell loop below, so a delay falls by two an update: 5 goes
    // to 3, 1 and then 0.
    for (const auto& row : mCells)
        for (int id : row)
            if (Gem* g = ById(id); g != nullptr && g->specialDelay != 0)
                --g->specialDelay;
    mVevarezUpdated = false;
    bool gliding = false;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if (g->specialDelay != 0)
                --g->specialDelay;
            // Detonate runs only in the update that brings the countdown from 1 to 0. When it
            // returns false the gem is left alone for the rest of this pass.
            if (g->detonateTimer >= 1 && --g->detonateTimer == 0 && !Detonate(g))
                continue;
            // The count rises on every third update and the sixth rise deletes the gem, so a
            // removed gem stays 16 to 18 passes. Its pointer must not be used after Delete.
            if (g->destroyed && mUpdateCnt % 3 == 0 && ++g->destroyCount > 5) {
                Delete(g);
                continue;
            }
            // Glide has to stand first: the other way round, one gliding gem would short-circuit
            // the call and stop the gems after it.
            gliding = Glide(g) || gliding;
            // A Vevarez Iriri on the board holds the next one back.
            if (g->flags & VEVAREZ)
                mVevarezUpdated = true;
        }
    EndScramble(gliding);
    UpdateLightning();
    // Idle ticks are the clock of the speed bonus. They stand still while gems fall or effects
    // run, so long cascades do not cost the player the chain.
    if (IsGameIdle())
        ++mIdleTicks;
    UpdateSpeedBonus();
    // The longest chain the speed panel has shown.
    mStats[17] = std::max(mStats[17], mSpeedChain);
    if (mShown && TimeLeft() <= 0 && AllAtRest()) {
        mTimeUpIdle = true;
        GameOver();
    }
    // Granted with one update left, before the clock can read 0. The game length goes from 60 to
    // 65 seconds, so TimeLeft jumps from 1 to 501.
    if (mFiveSeconds && !mBonusTimeGranted && TimeLeft() == 1)
        mBonusTimeGranted = true;
    if (mEndTimer > 0)
        --mEndTimer;
    if (mEndTimer == 0 && mCashingIn)
        mPointMultiplier = std::max(mPointMultiplier - 1, 0);
    if (mBoostBusy > 0 && !EffectsRunning())
        --mBoostBusy;
    bool bigMove = false;
    for (const Move& m : mMoves)
        bigMove = bigMove || m.stats[5] >= 8;
    if (!bigMove)
        mCanSpawnMultiplier = true;
    UpdateFinale();
    UpdatePrestige();
}

int TurboModel::GameSeconds() const { return mBonusTimeGranted ? 65 : 60; }

// The first 250 ticks are free, then a hundred make a second: at tick 1250 a 60-second game has
// 5000 left.
int TurboModel::TimeLeft() const { return std::max(GameSeconds() * 100 - std::max(mGameTicks - 250, 0), 0); }

// Waiting for the player: gems of a swap not yet made count as waiting.
bool TurboModel::IsGameIdle() const {
    if (!mShown || EffectsRunning() || mBoostBusy != 0)
        return false;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const Gem* g = At(row, col);
            if (g == nullptr || !(InUnappliedSwap(g) || AtRest(g)))
                return false;
        }
    return !HasSet();
}

// Settled, as time up waits for: a swap just opened still has to play out.
bool TurboModel::AllAtRest() const {
    // An empty cell also counts as unsettled, so the game cannot end before the board is refilled.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (const Gem* g = At(row, col); g == nullptr || !AtRest(g))
                return false;
    return !EffectsRunning() && !HasSet();
}

// ---------------------------------------------------------------- swapping

void TurboModel::UpdateSwapping() {
    // The index moves on only when a swap is kept; after an erase the next swap has slid into the
    // same place.
    for (std::size_t i = 0; i < mSwaps.size();) {
        Swap& s = mSwaps[i];
        Gem* piece = ById(s.piece);
        Gem* target = ById(s.target);
        const bool cubeSwap = ((piece->flags | target->flags) & HYPERCUBE) != 0;
        if (piece->flags & HYPERCUBE)
            DoHypergem(piece, target->color);
        else if (target->flags & HYPERCUBE)
            DoHypergem(target, piece->color);
        // A hypercube swapped with a Vevarez Iriri holds the next drop back.
        if (((piece->flags & HYPERCUBE) && (target->flags & VEVAREZ)) ||
            ((target->flags & HYPERCUBE) && (piece->flags & VEVAREZ)))
            mVevarezDropDelay = static_cast<int>(Next() % 400) + 400;
        if (!cubeSwap) {
            // A hypercube's swap is judged at once; others slide first.
            const bool sliding = s.curve.IncInVal();
            const double m = s.curve.GetOutVal();
            // The centre lies halfway between the two cells. For column 3 moving right it is 140:
            // with m at 1 the piece is drawn at 120, with m at -1 at 160, and the target mirrors
            // it.
            const int cx = piece->col * 40 + s.dCol * 20;
            const int cy = piece->row * 40 + s.dRow * 20;
            piece->x = static_cast<float>(cx - m * s.dCol * 20);
            piece->y = static_cast<float>(cy - m * s.dRow * 20);
            target->x = static_cast<float>(cx + m * s.dCol * 20);
            target->y = static_cast<float>(cy + m * s.dRow * 20);
            if (sliding) {
                ++i;
                continue;
            }
        }
        bool erase = false;
        if (s.forward) {
            // The exchange and the applied mark come before the search so that it judges the board
            // as if the swap were made. Result 1 keeps it, 2 makes it wait, and anything else
            // sends it back.
            Exchange(piece, target);
            s.applied = true;
            piece->swapStamp = target->swapStamp = mUpdateCnt;
            const int result = FindSets(true, piece, target);
            if (result == 1) {
                MatchMade();
                ++mStats[10];
                ++mStats[11];
                CountSpeedBonus();
                erase = true;
            } else {
                if (result == 2) {
                    // The swap stays forward and is judged again in the next update. It is not
                    // counted as tried yet, so a long wait still adds just one to mStats[10].
                    s.pending = true;
                } else {
                    ++mStats[10];
                    s.pending = false;
                    s.forward = false;
                    s.curve.SetCurve(kSwapBackCurve, nullptr);
                }
                Exchange(piece, target);
                s.applied = false;
                piece->swapStamp = target->swapStamp = mUpdateCnt;
            }
        } else {
            // The gems are already back in their own cells, so nothing is exchanged. A run found
            // now counts as matched but not as tried again, and without MatchMade it does not
            // lengthen the speed chain.
            s.applied = true;
            const int result = FindSets(true, piece, target);
            if (result == 2) {
                s.pending = true;
            } else {
                if (result == 1) {
                    ++mStats[11];
                    CountSpeedBonus();
                }
                erase = true;
            }
        }
        if (erase)
            mSwaps.erase(mSwaps.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void TurboModel::CountSpeedBonus() {
    // Chain 3 with multiplier 2 adds 80 * 5 * 2 = 800. The cap of 200 is reached at chain 9.
    if (mSpeedChain > 0)
        mStats[16] += static_cast<int>(std::min((mSpeedChain + 1) * 20, 200) * 5.0 * mPointMultiplier);
}

void TurboModel::MatchMade() {
    const int gap = mIdleTicks - mLastMatchTick;
    if (mSpeedChain > 8 && mFieryTimer == 0) {
        // The unsigned cast makes a gap under 100 wrap to a huge number, which the cap turns into
        // 1.5. A gap of exactly 100 gives 1.0 and 120 gives 1.25.
        const double raised = static_cast<double>(static_cast<uint32_t>(gap - 100)) / 80.0 + 1.0;
        const double target = std::max(std::min(raised, 1.5), 0.0);
        const double d = target - mSpeedMeter;
        if (d > 0) {
            mSpeedMeter = std::min(mSpeedMeter + std::min(d * 0.075, 0.1), 1.0);
            if (mSpeedMeter >= 1.0)
                mFieryTimer = 1.0f;
        }
    }
    // A chain starts when two successive gaps add up to at most 300 idle ticks, such as 140 and
    // 150. The first match has no earlier gap, marked by -1, and cannot start one.
    const bool grows =
        mSpeedChain >= 1 || (mLastMatchGap >= 0 && static_cast<uint32_t>(gap + mLastMatchGap) <= 300u);
    if (grows) {
        // Raised before the points are worked out, so the match that starts a chain already earns
        // 40.
        ++mSpeedChain;
        // The bonus goes to the text of the set just scored.
        AddPoints(std::min((mSpeedChain + 1) * 20, 200), true, -1);
    }
    mLastMatchGap = gap;
    mLastMatchTick = mIdleTicks;
}

void TurboModel::UpdateSpeedBonus() {
    const uint32_t g = static_cast<uint32_t>(mIdleTicks - mLastMatchTick);
    // A fuller meter fades sooner: from 100 idle ticks after the last match when full, from 180
    // when empty.
    if (g >= 180 - 80 * mSpeedMeter)
        mSpeedMeter = mSpeedMeter * 0.993f;
    mSwapSpeed = 1 + 0.65 * mSpeedMeter;
    // Longer chains allow longer pauses: chain 1 breaks at 160 idle ticks, chain 9 and above at
    // 297. The swap speed was set just before, so it drops to normal one update later.
    if (mSpeedChain > 0 && g >= 125 + 17.1875 * std::min(mSpeedChain + 1, 10)) {
        mSpeedChain = 0;
        mSpeedMeter = 0;
    }
}

} // namespace ZrModel
