#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <cmath>

namespace ZrModel {

namespace {

constexpr int kColors[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
constexpr int kCoinValues[4] = {10, 25, 50, 100};
const char* const kSwapCurve = "b+-1,1,0.033333,1,~x:*    }Ppt+     $#LPR";
const char* const kSwapBackCurve = "b+-1,1,0.033333,1,#$)h B####    cObb4   z~LPQ";


} // namespace

TurboModel::TurboModel(uint32_t seed) : mGen(seed == 0 ? 4357u : seed) {
    mNextColumnCredit.fill(-1);
    FillInBlanks(false);
}

Gem* TurboModel::At(int row, int col) const {
    if (row < 0 || row > 7 || col < 0 || col > 7 || mCells[row][col] == 0)
        return nullptr;
    return ById(mCells[row][col]);
}

Gem* TurboModel::ById(int id) const {
    auto it = mGems.find(id);
    return it == mGems.end() ? nullptr : const_cast<Gem*>(&it->second);
}

Gem& TurboModel::NewGem() {
    Gem& gem = mGems[mNextId];
    gem.id = mNextId++;
    return gem;
}

void TurboModel::Unsupported(const std::string& why) {
    if (mOutOfScope.empty())
        mOutOfScope = why + " at update " + std::to_string(mUpdateCnt);
}

void TurboModel::Exchange(Gem* a, Gem* b) {
    std::swap(a->col, b->col);
    std::swap(a->row, b->row);
    mCells[a->row][a->col] = a->id;
    mCells[b->row][b->col] = b->id;
}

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

bool TurboModel::AtRest(const Gem* gem) const {
    return gem->vel == 0 && gem->y == static_cast<float>(gem->row * 40) && !gem->destroyed && gem->canMatch &&
           gem->detonateTimer == 0 && !InUnappliedSwap(gem);
}

bool TurboModel::FreeToMove(const Gem* gem) const {
    return gem != nullptr && !gem->destroyed && !InUnappliedSwap(gem) && gem->canMatch && gem->detonateTimer == 0;
}

Move* TurboModel::FindMoveRecord(int moveId) {
    for (Move& m : mMoves)
        if (m.moveId == moveId)
            return &m;
    return nullptr;
}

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
    for (int i = 0; i < updates; ++i)
        Update();
    if (!mShown)
        return;
    if (mTimeUp)
        ++mTimeUpTicks;
    // The frame's own step while the game is live.
    if (mMultiplierThreshold == 0)
        mMultiplierThreshold = 20;
    if (mMultiplierTimer > 399 && mGameTicks != ticksBefore) {
        mMultiplierThreshold = std::max(5, mMultiplierThreshold - 1 - static_cast<int>(Next() % 5));
        mMultiplierTimer = 0;
    }
}

void TurboModel::Update() {
    --mIntroTicks1;
    if (mShown)
        RunQueuedMove();
    mQueued.clear();
    ++mUpdateCnt;
    UpdateGame();
}

void TurboModel::RunQueuedMove() {
    for (const Queued& q : mQueued) {
        Gem* gem = At(q.row, q.col);
        Gem* target = At(q.toRow, q.toCol);
        if (gem == nullptr || target == nullptr || !IsSwapLegal(gem, q.toRow, q.toCol))
            continue;
        if ((gem->flags | target->flags) & HYPERCUBE)
            Unsupported("a hypercube swapped");
        const int moveId = mMoveCounter++;
        mMoves.push_back({moveId, {}});
        gem->moveCredit = target->moveCredit = moveId;
        gem->movedStamp = mUpdateCnt;
        target->movedStamp = mUpdateCnt - 1;
        Swap swap{gem->id, target->id, q.toCol - gem->col, q.toRow - gem->row, {}};
        swap.curve.SetCurve(kSwapCurve, nullptr);
        swap.curve.mIncrement *= mSwapSpeed;
        mSwaps.push_back(std::move(swap));
    }
}

bool TurboModel::IsSwapLegal(const Gem* gem, int row, int col) const {
    if (!AtRest(gem))
        return false;
    if (const Gem* t = At(row, col); t != nullptr && !AtRest(t))
        return false;
    return std::abs(row - gem->row) + std::abs(col - gem->col) == 1;
}

void TurboModel::UpdateGame() {
    const bool live = mShown;
    if (live) {
        ++mGameTicks;
        if (mGameTicks >= 250)
            ++mMultiplierTimer;
        if (!mTimeUp)
            mStats[3] = std::max(mGameTicks - 200, 0);
    }
    if (mShown && !mEnded) {
        mFieryTimer = std::max(mFieryTimer - 0.00125f, 0.0f);
        if (mSpeedMeter >= 1.0 && mFieryTimer <= 0)
            mSpeedMeter = 0;
        // The set search sees pending swaps as made.
        for (Swap& s : mSwaps)
            if (s.pending) {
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
        FillInBlanks(true);
        UpdateMoveData();
        UpdateSwapping();
        UpdateFalling();
    }
    for (float& b : mBump)
        b = std::min(b + 0.0859375f, 0.0f);
    for (const auto& row : mCells)
        for (int id : row)
            if (Gem* g = ById(id); g != nullptr && g->specialDelay != 0)
                --g->specialDelay;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if (g->specialDelay != 0)
                --g->specialDelay;
            if (g->detonateTimer >= 1 && --g->detonateTimer == 0 && !Detonate(g))
                continue;
            if (g->destroyed && mUpdateCnt % 3 == 0 && ++g->destroyCount > 5)
                Delete(g);
        }
    if (IsGameIdle())
        ++mIdleTicks;
    UpdateSpeedBonus();
    // The longest chain the speed panel has shown.
    mStats[17] = std::max(mStats[17], mSpeedChain);
    if (mShown && 6000 - std::max(mGameTicks - 250, 0) <= 0 && IsGameIdle()) {
        mTimeUpIdle = true;
        GameOver();
    }
    if (mEndTimer > 0)
        --mEndTimer;
    if (mEndTimer == 0 && mCashingIn)
        mPointMultiplier = std::max(mPointMultiplier - 1, 0);
    bool bigMove = false;
    for (const Move& m : mMoves)
        bigMove = bigMove || m.stats[5] >= 8;
    if (!bigMove)
        mCanSpawnMultiplier = true;
}

bool TurboModel::IsGameIdle() const {
    if (!mShown)
        return false;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const Gem* g = At(row, col);
            if (g == nullptr || !(InUnappliedSwap(g) || AtRest(g)))
                return false;
        }
    return !HasSet();
}

// ---------------------------------------------------------------- swapping

void TurboModel::UpdateSwapping() {
    for (std::size_t i = 0; i < mSwaps.size();) {
        Swap& s = mSwaps[i];
        Gem* piece = ById(s.piece);
        Gem* target = ById(s.target);
        if (s.curve.IncInVal()) {
            const double m = s.curve.GetOutVal();
            const int cx = piece->col * 40 + s.dCol * 20;
            const int cy = piece->row * 40 + s.dRow * 20;
            piece->x = static_cast<float>(cx - m * s.dCol * 20);
            piece->y = static_cast<float>(cy - m * s.dRow * 20);
            target->x = static_cast<float>(cx + m * s.dCol * 20);
            target->y = static_cast<float>(cy + m * s.dRow * 20);
            ++i;
            continue;
        }
        {
            const double m = s.curve.GetOutVal();
            const int cx = piece->col * 40 + s.dCol * 20;
            const int cy = piece->row * 40 + s.dRow * 20;
            piece->x = static_cast<float>(cx - m * s.dCol * 20);
            piece->y = static_cast<float>(cy - m * s.dRow * 20);
            target->x = static_cast<float>(cx + m * s.dCol * 20);
            target->y = static_cast<float>(cy + m * s.dRow * 20);
        }
        bool erase = false;
        if (s.forward) {
            Exchange(piece, target);
            s.applied = true;
            piece->swapStamp = target->swapStamp = mUpdateCnt;
            const int result = FindSets(true, piece, target);
            if (result == 1) {
                MatchMade();
                ++mStats[10];
                ++mStats[11];
                if (mSpeedChain > 0)
                    mStats[16] += static_cast<int>(std::min((mSpeedChain + 1) * 20, 200) * 5.0 * mPointMultiplier);
                erase = true;
            } else {
                if (result == 2) {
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
            s.applied = true;
            const int result = FindSets(true, piece, target);
            if (result == 2) {
                s.pending = true;
            } else {
                if (result == 1) {
                    ++mStats[11];
                    if (mSpeedChain > 0)
                        mStats[16] +=
                            static_cast<int>(std::min((mSpeedChain + 1) * 20, 200) * 5.0 * mPointMultiplier);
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

void TurboModel::MatchMade() {
    const int gap = mIdleTicks - mLastMatchTick;
    if (mSpeedChain > 8 && mFieryTimer == 0) {
        const double raised = static_cast<double>(static_cast<uint32_t>(gap - 100)) / 80.0 + 1.0;
        const double target = std::max(std::min(raised, 1.5), 0.0);
        const double d = target - mSpeedMeter;
        if (d > 0) {
            mSpeedMeter = std::min(mSpeedMeter + std::min(d * 0.075, 0.1), 1.0);
            if (mSpeedMeter >= 1.0)
                mFieryTimer = 1.0f;
        }
    }
    const bool grows =
        mSpeedChain >= 1 || (mLastMatchGap >= 0 && static_cast<uint32_t>(gap + mLastMatchGap) <= 300u);
    if (grows) {
        ++mSpeedChain;
        // The bonus goes to the text of the set just scored.
        AddPoints(std::min((mSpeedChain + 1) * 20, 200), true, -1);
    }
    mLastMatchGap = gap;
    mLastMatchTick = mIdleTicks;
}

void TurboModel::UpdateSpeedBonus() {
    const uint32_t g = static_cast<uint32_t>(mIdleTicks - mLastMatchTick);
    if (g >= 180 - 80 * mSpeedMeter)
        mSpeedMeter = mSpeedMeter * 0.993f;
    mSwapSpeed = 1 + 0.65 * mSpeedMeter;
    if (mSpeedChain > 0 && g >= 125 + 17.1875 * std::min(mSpeedChain + 1, 10)) {
        mSpeedChain = 0;
        mSpeedMeter = 0;
    }
}

// ---------------------------------------------------------------- falling

void TurboModel::UpdateFalling() {
    for (int col = 0; col < 8; ++col) {
        float floor = 1200;
        float speedBelow = 0;
        for (int row = 7; row >= 0; --row) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if ((InAnySwap(g) || g->destroyed) && !(g->vel < 0))
                continue;
            g->y += g->vel;
            const float home = static_cast<float>(row * 40);
            if (g->y >= home) {
                g->y = home;
                speedBelow = g->vel;
                if (g->vel > 0) {
                    g->vel = 0;
                    mFindSetsRepeat = 1;
                }
            } else {
                floor -= 40;
                if (g->y >= floor) {
                    g->y = floor;
                    g->vel = speedBelow;
                } else {
                    g->vel = static_cast<float>(g->vel + 0.0859375 * ((mSwapSpeed - 1) * 0.203125 + 1));
                }
                speedBelow = g->vel;
                g->movedStamp = mUpdateCnt;
            }
            floor = g->y;
        }
    }
}

void TurboModel::FillInBlanks(bool duringPlay) {
    for (const auto& [id, g] : mGems)
        if (g.detonateTimer > 0)
            return;
    std::vector<Gem*> newGems;
    for (bool changed = true; changed;) {
        changed = false;
        for (int col = 0; col < 8; ++col) {
            float speed = mBump[col];
            int credit = mNextColumnCredit[col];
            float top = -64;
            bool gapBelow = false;
            for (int row = 7; row >= 0; --row) {
                Gem* g = At(row, col);
                if (g == nullptr) {
                    gapBelow = true;
                    continue;
                }
                g->canMatch = true;
                top = std::min(top, g->y);
                if (!gapBelow)
                    continue;
                if (InAnySwap(g) || g->destroyed) {
                    gapBelow = false;
                    continue;
                }
                mCells[row][col] = 0;
                mCells[row + 1][col] = g->id;
                g->row = row + 1;
                if (g->vel == 0) {
                    g->vel = mBump[col] + 1.0f;
                    g->movedStamp = mUpdateCnt;
                }
                speed = g->vel;
                credit = g->moveCredit;
                changed = true;
            }
            if (mCells[0][col] == 0) {
                Gem& g = NewGem();
                g.col = col;
                g.row = 0;
                g.vel = speed - 0.171875f;
                g.createdStamp = g.movedStamp = mUpdateCnt;
                g.moveCredit = credit;
                g.x = static_cast<float>(col * 40);
                g.y = top - 40 - static_cast<float>(Next() % 5) - 3.125f;
                mCells[0][col] = g.id;
                newGems.push_back(&g);
                changed = true;
            }
            mNextColumnCredit[col] = -1;
        }
    }
    if (newGems.empty())
        return;
    const bool wantMultiplier = WantSpecialPiece();
    for (int attempt = 0;; ++attempt) {
        for (Gem* g : newGems) {
            g->flags = 0;
            g->color = -1;
            g->canMatch = true;
            g->valueIndex = 0;
        }
        if (wantMultiplier)
            DropSpecialPiece(newGems, false);
        for (Gem* g : newGems)
            if (g->flags == 0)
                g->color = kColors[Next() % 14];
        int out[4];
        if (!FindMove(out) && attempt < 150)
            continue;
        if (!duringPlay && HasSet())
            continue;
        if (RunThroughNewMultiplier())
            continue;
        if (wantMultiplier)
            DropSpecialPiece(newGems, true);
        DropCoins(newGems);
        return;
    }
}

bool TurboModel::WantSpecialPiece() {
    if (!mCanSpawnMultiplier || mMultiplierThreshold == 0 || mTimeUp)
        return false;
    int64_t cleared = 0;
    for (const Move& m : mMoves)
        cleared = std::max(cleared, m.stats[5]);
    int m = mPointMultiplier;
    for (const auto& [id, g] : mGems)
        if (mCells[g.row][g.col] == id && (g.flags & MULTIPLIER))
            ++m;
    const bool want = m != 1 ? cleared >= mMultiplierThreshold : mLastMultiplierTick == 0 && cleared >= 12;
    return want && m < 8;
}

// With `count` false this is one colour attempt: the same draws, nothing
// counted; the accepted attempt counts the gem once.
void TurboModel::DropSpecialPiece(const std::vector<Gem*>& newGems, bool count) {
    if (mMultiplierGemsMade >= 7)
        return;
    if (count) {
        ++mMultiplierGemsMade;
        mLastMultiplierTick = mGameTicks;
        mCanSpawnMultiplier = false;
        mMultiplierThreshold = 0;
        return;
    }
    Gem* g = newGems[Next() % newGems.size()];
    for (int i = 0; i < 7; ++i) {
        g->color = static_cast<int>(Next() % 7);
        int same = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (const Gem* o = At(row, col); o != nullptr && o->y > 0 && o->color == g->color)
                    ++same;
        if (same >= 4)
            break;
    }
    g->flags = MULTIPLIER;
}

bool TurboModel::RunThroughNewMultiplier() const {
    auto isNewMultiplier = [this](const Gem* g) {
        return (g->flags & MULTIPLIER) && g->createdStamp == mUpdateCnt;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < 8; ++line) {
            int color = -1, length = 0;
            bool holds = false;
            for (int i = 0; i < 8; ++i) {
                const Gem* g = pass == 0 ? At(line, i) : At(i, line);
                if (g == nullptr || g->color == -1) {
                    color = -1;
                    length = 0;
                    holds = false;
                    continue;
                }
                if (g->color == color) {
                    ++length;
                    holds = holds || isNewMultiplier(g);
                } else {
                    color = g->color;
                    length = 1;
                    holds = isNewMultiplier(g);
                }
                if (length >= 3 && holds)
                    return true;
            }
        }
    return false;
}

void TurboModel::DropCoins(const std::vector<Gem*>& newGems) {
    for (Gem* g : newGems) {
        if (g->color != 0 || mTimeUp || mGameTicks - mLastCoinTick < 1000)
            continue;
        if (Next() % 2 == 1)
            continue;
        if (g->flags == 0) {
            mLastCoinTick = mGameTicks;
            g->flags = COIN;
            g->valueIndex = 3;
        }
    }
}

// ---------------------------------------------------------------- moves

bool TurboModel::FindMove(int out[4]) const {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (!FreeToMove(g))
                continue;
            static const int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& dir : kDirs) {
                const int tc = col + dir[0], tr = row + dir[1];
                Gem* t = At(tr, tc);
                if (t == nullptr)
                    continue;
                bool qualifies = false;
                if (t->color != -1 && FreeToMove(t)) {
                    auto* self = const_cast<TurboModel*>(this);
                    self->mCells[row][col] = t->id;
                    self->mCells[tr][tc] = g->id;
                    const int c = t->color;
                    auto same = [&](int r, int cc, bool needFree) {
                        const Gem* o = At(r, cc);
                        return o != nullptr && o->color == c && !o->destroyed && (!needFree || FreeToMove(o));
                    };
                    int left = col, right = col, up = row, down = row;
                    while (same(row, left - 1, true))
                        --left;
                    while (same(row, right + 1, true))
                        ++right;
                    while (same(up - 1, col, true))
                        --up;
                    while (same(down + 1, col, false))
                        ++down;
                    qualifies = right - left + 1 >= 3 || down - up + 1 >= 3;
                    self->mCells[row][col] = g->id;
                    self->mCells[tr][tc] = t->id;
                }
                if (!qualifies && (g->flags & HYPERCUBE))
                    qualifies = true;
                if (qualifies) {
                    out[0] = col;
                    out[1] = row;
                    out[2] = tc;
                    out[3] = tr;
                    return true;
                }
            }
        }
    return false;
}

void TurboModel::UpdateMoveData() {
    for (std::size_t i = 0; i < mMoves.size();) {
        const int id = mMoves[i].moveId;
        bool busy = false;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                Gem* g = At(row, col);
                if (g == nullptr || g->moveCredit != id)
                    continue;
                if (AtRest(g)) {
                    g->matchMove = g->moveCredit;
                    g->moveCredit = -1;
                    g->movedStamp = 0;
                } else {
                    busy = true;
                }
            }
        const bool waiting = std::find(mNextColumnCredit.begin(), mNextColumnCredit.end(), id) != mNextColumnCredit.end();
        if (busy || waiting)
            ++i;
        else
            mMoves.erase(mMoves.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------- removal and scoring

void TurboModel::Delete(Gem* gem) {
    TallyPiece(gem);
    for (std::size_t i = 0; i < mSwaps.size();)
        if (mSwaps[i].piece == gem->id || mSwaps[i].target == gem->id) {
            Unsupported("a gem removed under a swap");
            mSwaps.erase(mSwaps.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    for (int row = 0; row < gem->row; ++row)
        if (Gem* above = At(row, gem->col))
            above->moveCredit = std::max(above->moveCredit, gem->moveCredit);
    mNextColumnCredit[gem->col] = std::max(mNextColumnCredit[gem->col], gem->moveCredit);
    mCells[gem->row][gem->col] = 0;
    mGems.erase(gem->id);
}

void TurboModel::AddPoints(int points, bool useMultiplier, int moveId) {
    if (points <= 0)
        return;
    const int s = useMultiplier ? static_cast<int>(points * (5.0 * mPointMultiplier)) : points;
    const int counted = 5 * (s / 5);
    mStats[4] += counted;
    if (moveId != -1)
        if (Move* m = FindMoveRecord(moveId))
            m->stats[4] += counted;
    mPoints += s;
}

void TurboModel::IncPointMult(Gem* gem) {
    const int m = mPointMultiplier + 1;
    if (!mTimeUpIdle)
        mPointMultiplier = mPointMultiplier > 6 ? 8 : m;
    gem->flags &= ~MULTIPLIER;
    AddPoints(1000 * m, false, -1);
}

void TurboModel::TallyCoin(Gem* gem) {
    if (!gem->noPoints)
        AddPoints(250, true, -1);
    mCoinsEarned += kCoinValues[gem->valueIndex];
}

void TurboModel::TallyPiece(Gem* gem) {
    if (gem->tallied)
        return;
    ++mStats[5];
    if (gem->moveCredit != -1)
        if (Move* m = FindMoveRecord(gem->moveCredit))
            ++m->stats[5];
    gem->tallied = true;
    if (gem->flags & MULTIPLIER)
        IncPointMult(gem);
    if (gem->flags & COIN)
        TallyCoin(gem);
}

void TurboModel::Flamify(Gem* gem) {
    if (gem->color == -1)
        return;
    gem->flags |= FLAME;
    gem->specialDelay = 25;
    gem->destroyed = false;
    gem->destroyCount = 0;
}

void TurboModel::Hypergemify(Gem* gem) {
    gem->flags = HYPERCUBE;
    gem->savedColor = gem->color;
    gem->color = -1;
    gem->madeSpecialStamp = mUpdateCnt;
    gem->specialDelay = 25;
    gem->destroyed = false;
}

void TurboModel::Laserify(Gem* gem) {
    if (gem->color == -1)
        return;
    gem->flags |= STAR;
    gem->specialDelay = 25;
    gem->destroyed = false;
    if (++mStarCount > 3)
        mFindSetsRepeat = 10;
}

} // namespace ZrModel
