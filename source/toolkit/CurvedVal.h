#pragma once
// An animated number. An in value (by default running from 0 to 1) is mapped
// onto an out range through a ramp: a fixed shape (linear or one of four
// trigonometric ones) or a curve given by a curve string. The in value is
// stepped by the owner, follows the application's update count
// (time-based), or is read from another linked value.
//
// In modes: 0 clamps to the in range and reports reaching an end, 1 wraps,
// 2 wraps and plays forward then back, any other value leaves it free.
//
// Curve strings: a header ("b" opens the full form with a flag digit and an
// in max field; anything else the short form), comma-ended numeric fields,
// then the points in a 91-symbol digit alphabet. Each distinct points part is
// parsed once into a record of the shared cache, kept for the whole run.
//
// All arithmetic on in and out values is in double precision. Main thread
// only; the cache has no lock.

#include <map>
#include <string>

namespace Nuzo {

class UpdateCountSource;

class CurvedVal {
public:
    struct DataPoint {
        float mX;      // 0 to 1
        float mY;      // 0 to 1
        float mAngle;  // degrees
    };
    struct CurveCacheRecord;

    // Registers where time-based values read the application's update count;
    // null when there is no application.
    static void SetUpdateCountSource(const UpdateCountSource* source);

    // The output is v until the next ramp or curve (in every mode: an empty
    // in range reads as the start of the ramp).
    void SetConstant(double v);
    bool IsInitialized() const { return mRamp != 0; }
    void SetMode(int mode) { mMode = mode; }
    void SetRamp(int ramp) { mRamp = ramp; }
    void SetOutRange(double min, double max);

    // Parses the curve string, restarts the in value at in min and, for a
    // time-based curve, the clock. A link that would make a cycle of linked
    // values is dropped.
    void SetCurve(const std::string& data, CurvedVal* linked);
    void ParseDataString(const std::string& data);

    double GetInVal() const;
    double GetOutVal(double in) const;
    double GetOutVal();

    // Move the in value; false when a clamp-mode value reports its end, and
    // for IncInVal() also when there is no increment.
    bool IncInVal(double step);
    bool IncInVal();
    bool SetInVal(double v);

    bool HasBeenTriggered();
    // Whether the in value passed x during the last step.
    bool CheckInThreshold(double x) const;

    // The parsed curves by points part. Records never move once inserted.
    static std::map<std::string, CurveCacheRecord> mCurveCacheMap;

    int mMode = 0;
    int mRamp = 0;
    double mIncrement = 0.0;
    double mOutMin = 0.0;
    double mOutMax = 1.0;
    int mStartUpdateCount = 0;
    CurvedVal* mLinkedVal = nullptr;
    CurveCacheRecord* mCurveRecord = nullptr;
    double mLastOutVal = 0.0;
    double mPrevOutVal = 0.0;
    double mInMin = 0.0;
    double mInMax = 1.0;
    bool mNoClip = false;
    bool mEndReportedOnce = false;
    bool mLinkOutput = false;
    bool mTriggered = false;
    bool mUseHermite = false;
    bool mTimeBased = false;
    double mPrevInVal = 0.0;
    double mInVal = 0.0;

private:
    double InRange() const { return mInMax - mInMin; }
    double InFraction(double in) const;
    double CurveOutput(double u) const;
    double TimeBasedInVal() const;
    double FoldIntoRange(double v) const;
    double WrapIntoRange(double v) const;
    void ReadFlags(char flagDigit);
    bool ClampOrWrapAfterMove();
    bool LinkMakesCycle(const CurvedVal* linked) const;
};

} // namespace Nuzo
