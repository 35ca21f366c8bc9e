/*
 * Turns an in value into an output in two stages: GetInVal settles the position from a link, the
 * update clock or the stored value, and GetOutVal sends it, as a fraction of the in range, to a
 * fixed ramp or a cached curve. A curve gives 0 until ParseDataString has found or built its
 * record. The moving calls read the old output first, then shift the stored in value and let
 * ClampOrWrapAfterMove bring it back and report an end. The curve cache and the update count
 * source are shared by all instances.
 */
#include "source/toolkit/CurvedVal.h"

#include "source/toolkit/CurveCacheRecord.h"
#include "source/toolkit/CurveDigit.h"
#include "source/toolkit/CurvePointsReader.h"
#include "source/toolkit/CurveRamp.h"
#include "source/toolkit/UpdateCountSource.h"

#include "NuzoAppFramework/util/NumberParsing.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

std::map<std::string, CurvedVal::CurveCacheRecord> CurvedVal::mCurveCacheMap;

namespace {

// Not owned: it is read on later calls, so the source must outlive its registration.
const UpdateCountSource* gUpdateCountSource = nullptr;

// One past the fixed ramps; CurveRampOutput would answer it with out min, so GetOutVal has to
// branch on it first.
constexpr int kCurveRamp = 6;

bool Wraps(int mode) { return mode == kCurveWrapMode || mode == kCurvePingPongMode; }

} // namespace

void CurvedVal::SetUpdateCountSource(const UpdateCountSource* source) { gUpdateCountSource = source; }

void CurvedVal::SetConstant(double v) {
    mRamp = 1;
    mOutMin = v;
    mOutMax = v;
    mInMin = 0.0;
    mInMax = 0.0;
    mInVal = 0.0;
    mLinkedVal = nullptr;
    mTriggered = false;
}

void CurvedVal::SetOutRange(double min, double max) {
    mOutMin = min;
    mOutMax = max;
}

// Follows the chain from the candidate itself, so linking a value to itself counts as a cycle too.
// The walk ends only because the existing links hold no cycle.
bool CurvedVal::LinkMakesCycle(const CurvedVal* linked) const {
    for (const CurvedVal* value = linked; value != nullptr; value = value->mLinkedVal) {
        if (value == this)
            return true;
    }
    return false;
}

void CurvedVal::SetCurve(const std::string& data, CurvedVal* linked) {
    if (gUpdateCountSource != nullptr)
        mStartUpdateCount = gUpdateCountSource->GetUpdateCount();
    // Reading the in value follows the links, so a cycle would never end.
    mLinkedVal = LinkMakesCycle(linked) ? nullptr : linked;
    mTriggered = false;
    mRamp = kCurveRamp;
    ParseDataString(data);
    mInVal = mInMin;
}

void CurvedVal::ReadFlags(char flagDigit) {
    // A character outside the digit alphabet gives -1, which is raised to 0 and so sets no flag.
    // The digit "(" has value 5 = 1 + 4: no clipping, and linked output.
    const int bits = std::max(CurveDigitValue(flagDigit), 0);
    mNoClip = (bits & 1) != 0;
    mEndReportedOnce = (bits & 2) != 0;
    mLinkOutput = (bits & 4) != 0;
    mUseHermite = (bits & 8) != 0;
    mTimeBased = (bits & 16) != 0;
}

void CurvedVal::ParseDataString(const std::string& data) {
    mIncrement = 0.0;
    mOutMin = 0.0;
    mOutMax = 1.0;
    mNoClip = mEndReportedOnce = mLinkOutput = mUseHermite = mTimeBased = false;

    const bool fullForm = !data.empty() && data[0] == 'b';
    if (fullForm && data.size() > 1)
        ReadFlags(data[1]);
    std::size_t pos = fullForm ? 2 : 1;
    if (pos >= data.size() || data.find(',', pos) == std::string::npos) {
        mUseHermite = true;
        return;
    }

    double* const fields[] = {&mOutMin, &mOutMax, &mIncrement, &mInMax};
    const std::size_t fieldCount = fullForm ? 4 : 3;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const std::size_t comma = data.find(',', pos);
        // Fields already read keep their new values when the text runs out of commas; the record
        // is then left as it was.
        if (comma == std::string::npos)
            return;
        // A field that is not a number reads as 0.
        double value = 0.0;
        StringToDouble(data.substr(pos, comma - pos), &value);
        *fields[i] = static_cast<float>(value);
        pos = comma + 1;
    }

    const std::string points = data.substr(pos);
    auto found = mCurveCacheMap.find(points);
    if (found != mCurveCacheMap.end()) {
        mCurveRecord = &found->second;
        return;
    }
    CurveCacheRecord& record = mCurveCacheMap[points];
    mCurveRecord = &record;
    record.Build(CurvePointsReader(points, mUseHermite).ReadAll(), mNoClip, data);
}

double CurvedVal::WrapIntoRange(double v) const {
    if (InRange() == 0.0)
        return v;
    // In a range of 0 to 1, 2.25 becomes 0.25, and 1 itself becomes 0.
    return mInMin + std::fmod(v - mInMin, InRange());
}

// Ping-pong: the first half of the range runs forward at double speed, the
// second half back again.
double CurvedVal::FoldIntoRange(double v) const {
    if (InRange() == 0.0)
        return v;
    // In a range of 0 to 10, 2.5 gives 5 on the way forward and 7.5 gives 5 again on the way back.
    const double b = static_cast<float>((v - mInMin) / InRange());
    return b > 0.5 ? mInMin + InRange() * 2.0 * (1.0 - b) : mInMin + InRange() * 2.0 * b;
}

double CurvedVal::TimeBasedInVal() const {
    double v = mInVal;
    // Computed from the clock rather than accumulated: 30 updates after SetCurve, an increment of
    // 0.02 gives in min + 0.6, however often it is read.
    if (gUpdateCountSource != nullptr)
        v = mInMin + (gUpdateCountSource->GetUpdateCount() - mStartUpdateCount) * mIncrement;
    return Wraps(mMode) ? WrapIntoRange(v) : std::min(v, mInMax);
}

double CurvedVal::GetInVal() const {
    double v = mInVal;
    // A link takes precedence over the clock and the stored value. The call recurses down the
    // chain, and although this method is const it refreshes mLastOutVal of a value linked by its
    // output.
    if (mLinkedVal != nullptr) {
        CurvedVal& linked = *mLinkedVal;
        if (linked.mLinkOutput) {
            v = linked.GetOutVal(linked.GetInVal());
            linked.mLastOutVal = v;
        } else {
            v = linked.GetInVal();
        }
    } else if (mTimeBased) {
        v = TimeBasedInVal();
    }
    return mMode == kCurvePingPongMode ? FoldIntoRange(v) : v;
}

// The fraction of the in range; an empty range reads as its start.
double CurvedVal::InFraction(double in) const {
    return InRange() == 0.0 ? 0.0 : (in - mInMin) / InRange();
}

double CurvedVal::CurveOutput(double u) const {
    if (mCurveRecord == nullptr || InRange() == 0.0)
        return 0.0;
    // Only the upper end is limited here; TableValue limits the lower end itself.
    float t = std::min(static_cast<float>(u), 1.0f);
    if (mMode == kCurvePingPongMode)
        t = t <= 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    const double range = mOutMax - mOutMin;
    if (!mUseHermite)
        return mOutMin + mCurveRecord->TableValue(t) * range;
    const double out = mOutMin + mCurveRecord->HermiteValue(t) * range;
    if (mNoClip)
        return out;
    // The out range may run downwards, and std::clamp needs its lower bound first.
    return std::clamp(out, std::min(mOutMin, mOutMax), std::max(mOutMin, mOutMax));
}

double CurvedVal::GetOutVal(double in) const {
    const double u = InFraction(in);
    if (mRamp == kCurveRamp)
        return CurveOutput(u);
    return CurveRampOutput(mRamp, mMode, u, InRange() == 0.0, mOutMin, mOutMax - mOutMin);
}

double CurvedVal::GetOutVal() {
    mLastOutVal = GetOutVal(GetInVal());
    return mLastOutVal;
}

// Landing exactly on an end counts as inside; only going past it clamps and triggers. In clamp
// mode the first such move returns false, and later ones return false again unless
// mEndReportedOnce is set.
bool CurvedVal::ClampOrWrapAfterMove() {
    if (mMode == kCurveClampMode) {
        if (mInVal < mInMin)
            mInVal = mInMin;
        else if (mInVal > mInMax)
            mInVal = mInMax;
        else
            return true;
        if (!mTriggered) {
            mTriggered = true;
            return false;
        }
        return mEndReportedOnce;
    }
    // Adding one range before fmod brings a value slightly below in min back in from the top: for
    // 0 to 1, -0.25 becomes 0.75 and 1.25 becomes 0.25.
    if (Wraps(mMode) && (mInVal < mInMin || mInVal > mInMax) && InRange() != 0.0)
        mInVal = mInMin + std::fmod(mInVal - mInMin + InRange(), InRange());
    return true;
}

bool CurvedVal::IncInVal(double step) {
    // Read before the move, because it becomes the previous output; mLastOutVal also holds this
    // older value until the output is next read.
    const double before = GetOutVal(GetInVal());
    mPrevInVal = mInVal;
    mInVal += step;
    mLastOutVal = mPrevOutVal = before;
    return ClampOrWrapAfterMove();
}

bool CurvedVal::IncInVal() {
    if (mIncrement == 0.0)
        return false;
    return IncInVal(mIncrement);
}

bool CurvedVal::SetInVal(double v) {
    const double before = GetOutVal(GetInVal());
    // Cleared before the clamp below, so that a v outside the in range reports its end anew.
    mTriggered = false;
    mPrevInVal = mInVal = v;
    mLastOutVal = mPrevOutVal = before;
    return ClampOrWrapAfterMove();
}

bool CurvedVal::HasBeenTriggered() {
    // A time-based value is not moved by steps, so its trigger is worked out on each call. The
    // exact comparison can hold because std::min returns mInMax itself once the clock has gone
    // past it.
    if (mTimeBased)
        mTriggered = GetInVal() == mInMax;
    return mTriggered;
}

bool CurvedVal::CheckInThreshold(double x) const {
    if (mTimeBased) {
        const double v = GetInVal();
        // There is no stored previous position for the clock, so the window reaches back one and a
        // half increments: at 0.5 with an increment of 0.02 it covers thresholds above 0.47 up to
        // 0.5.
        return v - 1.5 * mIncrement < x && x <= v;
    }
    return mPrevInVal < x && x <= mInVal;
}

} // namespace Nuzo
