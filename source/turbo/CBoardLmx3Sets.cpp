// Set detection: runs of three or more gems of one colour, found column by
// column and then row by row. A run waits (pending) while a gem of it, or a
// same-coloured gem about to join it, is still moving; a scored run removes
// its gems, pays coins and multipliers, makes star, flame and hypercube gems
// and awards its points. The other plain gems of a set that leaves a special
// gem behind fly into it as they vanish.

#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Nuzo {

namespace {

// Finds runs, turns them into sets and settles what they cause within one call. FindSets builds
// one SetFinder and scans columns, then rows; each run of three or more goes straight to Judge,
// which marks it as waiting or claims its gems. Finish then makes the special gems, scores, plays
// the sounds and destroys what is left in mRemoval. A claimed gem carries the current mUpdateCnt
// in mMadeSpecialStamp, and a second claim shows the row pass that two runs cross there. HasSet
// walks the board separately and changes nothing.
struct MatchSet {
    std::vector<CPieceLmx3*> mPieces;
    int mPopupId = -1;
    int mMoveId = -1;
    int mFlameCount = 0;
};

// A gem chosen from a run of four or more. mFallback may be null, and mLength counts the whole run
// with its wildcards; Finish makes a flame gem at 4 and a hypercube above that.
struct SpecialCandidate {
    CPieceLmx3* mGem;
    CPieceLmx3* mFallback;
    int mLength;
    int mCredit;
};

bool Contains(const std::set<CPieceLmx3*>& set, CPieceLmx3* gem) { return set.count(gem) != 0; }

// The glide into the survivor and the fade on the way, both over 30 updates.
const char* const kFlyInCurve = "b;0,1,0.033333,1,#.ht         ~~W[d";
const char* const kFlyInFadeCurve = "b;0,1,0.033333,1,~r)6         H;?D,X#>3Z";

// One call of FindSets: its work collections and the judging of runs.
class SetFinder {
public:
    SetFinder(CBoardLmx3& board, bool fromSwap) : b(board), mFromSwap(fromSwap) {}

    void ScanPass(int pass);
    void Finish();
    int Result(CPieceLmx3* piece1, CPieceLmx3* piece2) const;

private:
    // A gem claimed in this update is compared by its saved colour, so a later change of mColor
    // does not hide it from the row pass.
    int EffectiveColor(const CPieceLmx3* gem) const {
        return gem->mMadeSpecialStamp == b.mUpdateCnt ? gem->mSavedColor : gem->mColor;
    }
    // A gem already claimed by a column run counts without the test for rest, which lets a row run
    // cross it. A gem of a waiting run does not count, so another run through it waits too.
    bool Counts(CPieceLmx3* gem) const {
        const bool ready = b.IsAtRest(gem) && !gem->IsFlagSet(CPieceLmx3::FLAG_MYSTERY);
        return (ready || Contains(mRemoval, gem)) && !Contains(mPending, gem);
    }
    bool IsMoving(CPieceLmx3* gem) const;
    bool IsPendingRun(const std::vector<CPieceLmx3*>& run, int color, bool vertical) const;
    void Judge(const std::vector<CPieceLmx3*>& run, int color, bool vertical);
    void PickSpecial(const std::vector<CPieceLmx3*>& run, const std::vector<CPieceLmx3*>& plain, bool vertical,
                     int credit);
    void ScoreSets();
    // The last gem of the set that stays on the board as a special gem.
    CPieceLmx3* Survivor(const MatchSet& set) const;
    void PlaySounds();

    CBoardLmx3& b;
    bool mFromSwap;
    std::set<CPieceLmx3*> mPending;
    // Gems to destroy at the end of Finish; those that become special are taken out before that.
    std::set<CPieceLmx3*> mRemoval;
    std::vector<CPieceLmx3*> mCrossings;
    std::vector<SpecialCandidate> mCandidates;
    std::vector<CPieceLmx3*> mFlames;
    std::vector<MatchSet> mSets;
    // A set, so that a move with several sets in one call gains stat 15 once.
    std::set<int> mCreditedMoves;
    int mRunsScored = 0;
    int mRunsNotSwapped = 0;
    bool mPendingFound = false;
    bool mSpecialMade = false;
    int mSetsAvgXSum = 0;
};

// True for a gem that has not settled on its exact row position but could still match when it
// does; destroyed, swapping, detonating and curve-driven gems are left out.
bool SetFinder::IsMoving(CPieceLmx3* gem) const {
    const bool falling = gem->mFallVelocity != 0 || gem->mY != static_cast<float>(gem->mRow * CBoardLmx3::kCell);
    const CurvedVal& move = gem->mMoveCurve;
    return falling && !gem->mDestroyed && !b.IsHeldBySwap(gem) && gem->mCanMatch && gem->mDetonateTimer == 0 &&
           move.GetOutVal(move.GetInVal()) == 0 && !gem->IsFlagSet(CPieceLmx3::FLAG_MYSTERY);
}

bool SetFinder::IsPendingRun(const std::vector<CPieceLmx3*>& run, int color, bool vertical) const {
    for (CPieceLmx3* gem : run)
        if (!Counts(gem))
            return true;
    static const int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}; // (dCol, dRow): up, down, left, right
    for (CPieceLmx3* gem : run) {
        int crossSame = 0;
        bool crossMoving = false;
        for (int d = 0; d < 4; ++d) {
            // Along the run one moving gem of the colour is enough to wait, since it would
            // lengthen the run. Across it there must be two of the colour, both sides counted
            // together and at least one moving, because only then could three stand in line with
            // this gem.
            const bool alongRun = (d < 2) == vertical;
            for (int i = 1; i <= 7; ++i) {
                const int col = gem->mCol + kSteps[d][0] * i;
                const int row = gem->mRow + kSteps[d][1] * i;
                if (col < 0 || col >= CBoardLmx3::kGrid || row < 0 || row >= CBoardLmx3::kGrid)
                    break;
                CPieceLmx3* other = b.At(row, col);
                // An empty cell does not end the walk, as a gem beyond it may still fall into the
                // gap; another colour does.
                if (other == nullptr)
                    continue;
                if (other->mColor != color)
                    break;
                const bool moving = IsMoving(other);
                if (alongRun && moving)
                    return true;
                if (!alongRun) {
                    ++crossSame;
                    crossMoving |= moving;
                }
            }
        }
        if (crossSame >= 2 && crossMoving)
            return true;
    }
    return false;
}

void SetFinder::ScanPass(int pass) {
    const bool vertical = pass == 0;
    for (int line = 0; line < CBoardLmx3::kGrid; ++line) {
        std::vector<CPieceLmx3*> run;
        int runColor = -1;
        for (int i = 0; i < CBoardLmx3::kGrid; ++i) {
            CPieceLmx3* gem = vertical ? b.At(i, line) : b.At(line, i);
            if (gem == nullptr) {
                if (run.size() >= 3)
                    Judge(run, runColor, vertical);
                run.clear();
                runColor = -1;
                continue;
            }
            const int color = EffectiveColor(gem);
            const bool wildcard = gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ);
            const bool extends = !run.empty() && ((color != -1 && color == runColor) || wildcard);
            const bool afterWildcard = !run.empty() && run.back()->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ);
            if (extends) {
                run.push_back(gem);
                if (runColor == -1 && !wildcard)
                    runColor = color;
            } else if (afterWildcard && run.size() <= 2 && color != -1) {
                // The wildcard goes over to the new colour only when the old run is too short to
                // score. In R W B B the run R W becomes W B and then scores as W B B; in R R W B B
                // the wildcard stays with the first colour.
                run = {run.back(), gem};
                runColor = color;
            } else {
                if (run.size() >= 3)
                    Judge(run, runColor, vertical);
                run = {gem};
                runColor = color;
            }
            // A run reaching the last cell has no gem after it to end it. If the last gem has just
            // started a new run, the size is at most 2, so nothing is judged twice.
            if (i == CBoardLmx3::kGrid - 1 && run.size() >= 3)
                Judge(run, runColor, vertical);
        }
    }
}

void SetFinder::Judge(const std::vector<CPieceLmx3*>& run, int color, bool vertical) {
    const int setId = b.mMoveCounter++;
    // The highest move id in the run takes the credit, so -1, 4 and 7 give 7; mMatchMoveId is used
    // only when no gem has a credit. It is written to the gems before the check for waiting, so a
    // waiting run keeps its credit for a later call.
    int credit = -1;
    for (CPieceLmx3* gem : run)
        credit = std::max(credit, gem->mMoveCreditId);
    if (credit == -1)
        for (CPieceLmx3* gem : run)
            credit = std::max(credit, gem->mMatchMoveId);
    for (CPieceLmx3* gem : run)
        gem->mMoveCreditId = credit;
    if (IsPendingRun(run, color, vertical)) {
        mPending.insert(run.begin(), run.end());
        mPendingFound = true;
        return;
    }

    ++mRunsScored;
    const bool swappedNow = std::any_of(run.begin(), run.end(), [&](CPieceLmx3* gem) {
        return gem->mColor == color && gem->mSwapStamp == b.mUpdateCnt;
    });
    if (!swappedNow)
        ++mRunsNotSwapped;
    // Done before Finish scores the sets, so the points of this run already use the raised
    // multiplier.
    for (CPieceLmx3* gem : run)
        if (gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
            b.IncPointMult(gem);

    MatchSet set;
    set.mPopupId = setId;
    set.mMoveId = credit;
    std::vector<CPieceLmx3*> plain;
    for (CPieceLmx3* gem : run) {
        if (gem->mColor == color)
            set.mPieces.push_back(gem);
        gem->mPopupId = setId;
        gem->mMoveCreditId = credit;
        if (gem->IsFlagSet(CPieceLmx3::FLAG_COIN)) {
            // With mPopupId set above, the coin's points share a text with the set's points.
            // TallyCoin leaves the flag on, and it must go here or TallyPiece would pay the coin
            // again.
            b.TallyCoin(gem);
            gem->ClearFlag(CPieceLmx3::FLAG_COIN);
        }
        if (gem->IsFlagSet(CPieceLmx3::FLAG_FLAME)) {
            // Detonation is left to Finish, because IsMoving reads mDetonateTimer while runs are
            // still being judged.
            mFlames.push_back(gem);
            ++set.mFlameCount;
        }
        // A rare gem's wildcard is triggered by its own rules, and a star
        // made earlier fires its lightning; neither leaves with the set.
        if (gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) {
            b.TriggerIriri(gem, false, color);
            continue;
        }
        if (gem->IsFlagSet(CPieceLmx3::FLAG_STAR) && gem->mMadeSpecialStamp != b.mUpdateCnt) {
            if (b.StormOfGem(gem->mId) == nullptr) {
                if (CBoardLmx3::MoveData* move = b.FindMoveData(set.mMoveId))
                    ++move->mStats[4];
                b.mLightningStorms.push_back(std::make_unique<LightningStorm>(&b, gem, LightningStorm::KIND_STAR));
            }
            continue;
        }
        // A second claim means that two runs cross here. A gem with a colour from 0 to 6 and no
        // flag except the flame's is saved from removal and listed once; any other stays as the
        // first run left it.
        if (gem->mMadeSpecialStamp == b.mUpdateCnt) {
            const bool plainOrFlame = (gem->mFlags & ~(1u << CPieceLmx3::FLAG_FLAME)) == 0;
            if (gem->mColor >= 0 && gem->mColor <= 6 && plainOrFlame) {
                mRemoval.erase(gem);
                if (std::find(mCrossings.begin(), mCrossings.end(), gem) == mCrossings.end())
                    mCrossings.push_back(gem);
                mSpecialMade = true;
            }
            continue;
        }
        gem->mMadeSpecialStamp = b.mUpdateCnt;
        gem->mSavedColor = gem->mColor;
        mRemoval.insert(gem);
        if (gem->IsPlain())
            plain.push_back(gem);
    }
    if (run.size() >= 4)
        PickSpecial(run, plain, vertical, credit);
    mSets.push_back(set);
}

// The gem of a long run that becomes special: the most recently moved plain
// gem (the middle one of several), or one with its colour on both sides
// across the run; and a fallback next to it for when it becomes a star.
void SetFinder::PickSpecial(const std::vector<CPieceLmx3*>& run, const std::vector<CPieceLmx3*>& plain, bool vertical,
                            int credit) {
    if (plain.empty())
        return;
    int newest = plain.front()->mMovedStamp;
    for (CPieceLmx3* gem : plain)
        newest = std::max(newest, gem->mMovedStamp);
    std::vector<CPieceLmx3*> newestGems;
    for (CPieceLmx3* gem : plain)
        if (gem->mMovedStamp == newest)
            newestGems.push_back(gem);
    // Of four gems with the same stamp this takes index 2, the third; a single newest gem is taken
    // itself.
    CPieceLmx3* candidate = newestGems[newestGems.size() / 2];
    for (CPieceLmx3* gem : plain) {
        const int dc = vertical ? 1 : 0;
        const int dr = vertical ? 0 : 1;
        const int c1 = gem->mCol - dc, r1 = gem->mRow - dr, c2 = gem->mCol + dc, r2 = gem->mRow + dr;
        auto sameAt = [&](int c, int r) {
            return c >= 0 && c < CBoardLmx3::kGrid && r >= 0 && r < CBoardLmx3::kGrid && b.At(r, c) != nullptr &&
                   b.At(r, c)->mColor == gem->mColor;
        };
        // Only colour is tested, and the last gem in run order that passes replaces the most
        // recently moved one.
        if (sameAt(c1, r1) && sameAt(c2, r2))
            candidate = gem;
    }
    for (const SpecialCandidate& entry : mCandidates)
        if (entry.mGem == candidate)
            return;

    const int index = static_cast<int>(std::find(run.begin(), run.end(), candidate) - run.begin());
    const int last = static_cast<int>(run.size()) - 1;
    // The fallback is sought on the longer side: in a run of 4 with the candidate at index 2, the
    // gems at 1 and then 0 are tried, and one that is not plain is passed over.
    const int direction = (last - index) >= index ? 1 : -1;
    CPieceLmx3* fallback = nullptr;
    for (int step = 1; step <= 2 && fallback == nullptr; ++step) {
        CPieceLmx3* gem = run[std::clamp(index + direction * step, 0, last)];
        if (gem != candidate && std::find(plain.begin(), plain.end(), gem) != plain.end())
            fallback = gem;
    }
    mCandidates.push_back({candidate, fallback, static_cast<int>(run.size()), credit});
}

void SetFinder::Finish() {
    for (CPieceLmx3* flame : mFlames)
        flame->mDetonateTimer = 1;
    for (CPieceLmx3* gem : mCrossings) {
        // A flame at a crossing still explodes, but its flags are cleared before it is made into a
        // star.
        if (gem->IsFlagSet(CPieceLmx3::FLAG_FLAME)) {
            gem->mDetonateTimer = 1;
            gem->ClearFlags();
        }
        b.AddStat(5, gem->mMoveCreditId);
        b.AddStat(7, gem->mMoveCreditId);
        b.Laserify(gem);
    }
    for (const SpecialCandidate& entry : mCandidates) {
        // Both passes are over, so it is known whether the other run turned the candidate into a
        // star. If so, the fallback becomes this run's special gem, or none is made when it is
        // null.
        const bool becameStar = std::find(mCrossings.begin(), mCrossings.end(), entry.mGem) != mCrossings.end();
        CPieceLmx3* gem = becameStar ? entry.mFallback : entry.mGem;
        if (gem == nullptr)
            continue;
        if (gem->IsPlain())
            mRemoval.erase(gem);
        if (entry.mLength == 4) {
            b.Flamify(gem);
            b.AddStat(6, entry.mCredit);
            mSpecialMade = true;
        } else {
            b.Hypergemify(gem);
            b.AddStat(8, entry.mCredit);
        }
        gem->mMadeSpecialStamp = b.mUpdateCnt;
        gem->mSavedColor = gem->mColor;
    }
    // Scoring needs the special gems made above, since Survivor looks for their flags, and
    // PlaySounds needs the positions summed during scoring.
    ScoreSets();
    PlaySounds();
    // This follows PlaySounds, so the combo sound is chosen before the present call adds its own
    // step.
    if (!mFromSwap)
        for (int moveId : mCreditedMoves)
            if (CBoardLmx3::MoveData* move = b.FindMoveData(moveId))
                ++move->mStats[15];
    for (CPieceLmx3* gem : mRemoval)
        gem->mDestroyed = true;
}

void SetFinder::ScoreSets() {
    for (MatchSet& set : mSets) {
        const int n = static_cast<int>(set.mPieces.size());
        if (mFromSwap && b.mFieryTimer > 0) {
            // While mFieryTimer runs, the gem with the latest swap stamp in the set explodes; a
            // set whose stamps are all 0 gets no blast.
            CPieceLmx3* blast = nullptr;
            for (CPieceLmx3* gem : set.mPieces)
                if (gem->mSwapStamp > 0 && (blast == nullptr || gem->mSwapStamp > blast->mSwapStamp))
                    blast = gem;
            if (blast != nullptr) {
                blast->SetFlag(CPieceLmx3::FLAG_SPEED_BLAST, true);
                blast->mDetonateTimer = 1;
                ++b.mStats[9];
            }
        }
        const bool oldStar = std::any_of(set.mPieces.begin(), set.mPieces.end(), [this](CPieceLmx3* gem) {
            return gem->IsFlagSet(CPieceLmx3::FLAG_STAR) && gem->mMadeSpecialStamp != b.mUpdateCnt;
        });
        CPieceLmx3* survivor = Survivor(set);
        if (oldStar) {
            for (CPieceLmx3* gem : set.mPieces)
                gem->mCanMatch = false;
        } else if (survivor != nullptr) {
            // The gems glide from their cells (mOldCol, mOldRow) towards the
            // survivor's cell while they vanish: what lies under them on the
            // way (a blast, a bolt) takes them, not the survivor.
            for (CPieceLmx3* gem : set.mPieces) {
                if (gem == survivor || !gem->IsPlain())
                    continue;
                gem->mMoveCurve.SetCurve(kFlyInCurve, nullptr);
                gem->mAlphaCurve.SetCurve(kFlyInFadeCurve, nullptr);
                gem->mOldCol = survivor->mCol;
                gem->mOldRow = survivor->mRow;
            }
        }
        b.AddStat(12, set.mMoveId);
        const CBoardLmx3::MoveData* move = b.FindMoveData(set.mMoveId);
        const int c = move != nullptr ? std::max(static_cast<int>(move->mStats[12]), 1) : 1;
        // c is the move's stat 12 after the AddStat above, so later sets of one move pay more:
        // three gems give 50 at c = 1 and 100 at c = 2. Five gems at c = 1 give 150 + 350 = 500,
        // before AddPoints applies its factor.
        int points = (n + c) * 50 - 150;
        if (n > 4)
            points += n * 350 - 1400;
        float sumX = 0, sumY = 0;
        for (CPieceLmx3* gem : set.mPieces) {
            sumX += gem->mX;
            sumY += gem->mY;
        }
        const int avgX = n > 0 ? static_cast<int>(sumX) / n : 0;
        const int avgY = n > 0 ? static_cast<int>(sumY) / n : 0;
        mSetsAvgXSum += avgX;
        const int color = n > 0 ? set.mPieces.front()->mColor : -1;
        b.AddPoints(avgX + 20, avgY + 12, points, PointColorOf(color), set.mPopupId, true, true, set.mMoveId);
        mCreditedMoves.insert(set.mMoveId);
    }
}

// Flags alone are not enough, because a flame about to explode has one too; being in mRemoval
// rules it out. The result is null when no gem qualifies.
CPieceLmx3* SetFinder::Survivor(const MatchSet& set) const {
    CPieceLmx3* survivor = nullptr;
    for (CPieceLmx3* gem : set.mPieces) {
        const bool special = gem->IsFlagSet(CPieceLmx3::FLAG_FLAME) || gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ) ||
                             gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) || gem->IsFlagSet(CPieceLmx3::FLAG_STAR);
        if (special && !gem->mNoPoints && !Contains(mRemoval, gem))
            survivor = gem;
    }
    return survivor;
}

void SetFinder::PlaySounds() {
    if (mRunsScored == 0)
        return;
    const int sets = static_cast<int>(mSets.size());
    const int pan = CBoardLmx3::GetPanPosition(mSetsAvgXSum / std::max(sets, 1) + 20);
    if (mFromSwap && b.mSpeedChain < 1)
        b.mServices.PlaySample(mSpecialMade ? SOUND_MULTISHOT : (sets == 1 ? SOUND_TRANSFER : SOUND_TRANSFER_BIG), pan);
    // The combo step is one more than the highest stat 15 of the moves, but falls back to 1 when
    // each scored run has a gem swapped in this update.
    int k = 1;
    for (const CBoardLmx3::MoveData& move : b.mMoveData)
        k = std::max(k, 1 + static_cast<int>(move.mStats[15]));
    if (mRunsNotSwapped == 0)
        k = 1;
    // Sounds are picked by offset, so the ids have to follow on without gaps, up to 8 past
    // SOUND_SPEED_1 and 5 past SOUND_COMBO_1.
    if (mFromSwap && b.mSpeedChain >= 1)
        b.mServices.PlaySample(SOUND_SPEED_1 + std::min(b.mSpeedChain, 8), pan);
    else
        b.mServices.PlaySample(SOUND_COMBO_1 + std::min(k, 5), pan);
}

// Gives 2 when a swap has put either piece into a waiting run, even if other runs scored;
// otherwise 1 if a run scored and 0 if not. A null piece matches nothing, as mPending holds no
// null.
int SetFinder::Result(CPieceLmx3* piece1, CPieceLmx3* piece2) const {
    if (mPendingFound && mFromSwap && (Contains(mPending, piece1) || Contains(mPending, piece2)))
        return 2;
    return mRunsScored > 0 ? 1 : 0;
}

} // namespace

int CBoardLmx3::FindSets(bool fromSwap, CPieceLmx3* piece1, CPieceLmx3* piece2) {
    SetFinder finder(*this, fromSwap);
    finder.ScanPass(0);
    finder.ScanPass(1);
    finder.Finish();
    return finder.Result(piece1, piece2);
}

// With a null piece any run will do. The walk goes by the present mColor and ignores motion, so a
// run that FindSets would keep waiting counts here.
bool CBoardLmx3::HasSet(CPieceLmx3* piece) {
    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < kGrid; ++line) {
            int runColor = -1;
            int length = 0;
            bool holds = false;
            bool afterWildcard = false;
            for (int i = 0; i < kGrid; ++i) {
                CPieceLmx3* gem = pass == 0 ? mBoard[line][i] : mBoard[i][line];
                if (gem == nullptr) {
                    runColor = -1;
                    afterWildcard = false;
                    continue;
                }
                const bool wildcard = gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ);
                if ((gem->mColor != -1 && gem->mColor == runColor) || wildcard) {
                    ++length;
                    holds |= piece == nullptr || gem == piece;
                } else if (afterWildcard && length <= 2) {
                    length = 2;
                    runColor = gem->mColor;
                    holds = true;
                } else {
                    length = 1;
                    runColor = gem->mColor;
                    holds = piece == nullptr || gem == piece;
                }
                afterWildcard = wildcard;
                // Tested after each gem, not at the end of the run, so a piece in fourth place is
                // found when the walk reaches it.
                if (length >= 3 && holds)
                    return true;
            }
        }
    return false;
}

} // namespace Nuzo
