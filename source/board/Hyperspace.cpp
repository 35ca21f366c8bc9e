#include "source/board/Hyperspace.h"

#include "Resources/Resources.h"
#include "source/board/Board.h"
#include "source/board/BoardServices.h"

#include <cmath>

namespace Nuzo {

namespace {

constexpr float kPi = 3.14159f;

int WrapIndex(int index) {
    index %= kTrigTableSize;
    return index < 0 ? index + kTrigTableSize : index;
}

} // namespace

Hyperspace::Hyperspace(BoardServices& services, const Board& board) : mServices(services), mBoard(board) {
    // Texture v runs along the tunnel; the points of a negative v are not
    // drawn yet, so the tunnel fills in from its far end.
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kPoints; ++j) {
            mRings[i].points[j].u = static_cast<float>(j) / kPoints;
            mRings[i].points[j].v = static_cast<float>(i) * 0.02f - 0.36f;
        }
    mServices.LockOrientation(true);
}

Hyperspace::~Hyperspace() { mServices.LockOrientation(false); }

// The tick on which the tunnel begins still runs one step, so a flight
// takes the same ticks as the board's own replays expect.
void Hyperspace::Update() {
    const int steps = StepsThisTick();
    for (int step = 0; step < steps; ++step)
        DoUpdate();
}

void Hyperspace::InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    Widget::InterfaceOrientationChanged(orientation);
    Resize(0, 0, mBoard.mWidth, mBoard.mHeight);
}

void Hyperspace::DoUpdate() {
    if (mBoard.mPauseCount > 0)
        return; // a paused board freezes the flight where it is
    Widget::Update();
    if (Step())
        mServices.PlaySample(SOUND_WHIRLPOOL_END);
    if (mTunnelOn)
        DriftFarEnd();
    ShiftRings();
    mCameraX += (mRings[0].x - mCameraX) * 0.09f;
    mCameraY += (mRings[0].y - mCameraY) * 0.09f;
    if (mProgress < 1)
        Project();
}

// The far end wanders on four slow phases, so the tunnel bends.
void Hyperspace::DriftFarEnd() {
    mDrift[0] += 0.006f;
    mDrift[1] += 0.0093f;
    mDrift[2] += 0.0077f;
    mDrift[3] += 0.013f;
    Ring& far = mRings[kRings - 1];
    far.endAngle += std::sin(mDrift[0]) * 0.002f + std::sin(mDrift[1]) * 0.001f;
    far.endX += std::sin(mDrift[2]) * 4;
    far.endY += std::sin(mDrift[3]) * 4;
    far.startAngle = far.endAngle;
    far.startX = far.endX;
    far.startY = far.endY;
}

// The shape flows toward the viewer one ring every four steps.
void Hyperspace::ShiftRings() {
    mRingShift += 0.25f;
    if (mRingShift < 1)
        return;
    for (int i = 0; i < kRings - 1; ++i) {
        Ring& ring = mRings[i];
        const Ring& next = mRings[i + 1];
        ring.startX = ring.endX;
        ring.startY = ring.endY;
        ring.startAngle = ring.endAngle;
        ring.endX = next.startX;
        ring.endY = next.startY;
        ring.endAngle = next.startAngle;
    }
    mRingShift -= 1;
}

void Hyperspace::Project() {
    const float cx = VirtualMiddleX(), cy = VirtualMiddleY();
    const float q = 1 - mProgress;
    for (int i = 0; i < kRings; ++i) {
        Ring& ring = mRings[i];
        ring.x = ring.startX + (ring.endX - ring.startX) * mRingShift;
        ring.y = ring.startY + (ring.endY - ring.startY) * mRingShift;
        const float angle = ring.startAngle + (ring.endAngle - ring.startAngle) * mRingShift;
        int angleIndex = static_cast<int>(2 * angle * kTrigTableSize / kPi);
        if (angleIndex < 0)
            angleIndex = kTrigTableSize - angleIndex;
        // Ring 0 is nearest; as the flight ends every ring comes to depth 0.
        const float k = 1024.0f / (1024.0f - (800.0f - static_cast<float>(i) * q * 5000.0f / 18.0f));
        const float offsetX = q * (ring.x - mCameraX);
        const float offsetY = q * (ring.y - mCameraY);
        ring.projX = cx + offsetX * k;
        ring.projY = cy + offsetY * k;
        const int radius = static_cast<int>(200.0f - static_cast<float>(i) * q * 150.0f / 18.0f);
        ring.projRadius = static_cast<float>(radius) * k;
        for (int j = 0; j < kPoints; ++j) {
            Point& point = ring.points[j];
            const int t = WrapIndex(j * kTrigTableSize / kPoints + angleIndex);
            point.x = cx + (offsetX + static_cast<float>(radius) * COS_TAB[t]) * k;
            point.y = cy + (offsetY + static_cast<float>(radius) * SIN_TAB[t]) * k;
            point.v += 0.006f;
            if (point.v > 1)
                point.v -= 1;
        }
    }
}

} // namespace Nuzo
