#pragma once
// The tunnel flight between two levels, a widget drawn above the board. Its
// clock (TunnelTimeline) whitens the screen, begins the tunnel and flies out
// of it; the rings of the tunnel flow toward the viewer while its far end
// drifts, and each step projects them onto a virtual 1024 x 768 screen
// (768 x 1024 upright) that the drawing scales to the real one. The board
// polls the clock's stage, mTunnelOn and mDone, and puts the next backdrop
// in place once the first frame of the tunnel covers the screen. The device
// orientation stays locked while the widget lives.
//
// Hyperspace.cpp holds the steps, HyperspaceDraw.cpp the drawing.

#include "NuzoAppFramework/graphics/TriVertex.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "source/board/TunnelTimeline.h"

#include <vector>

namespace Nuzo {

class Board;
class BoardServices;

class Hyperspace : public Widget, public TunnelTimeline {
public:
    static constexpr int kRings = 18;
    static constexpr int kPoints = 20;
    // Drawn pixels per virtual pixel, and the shift of the virtual screen's
    // long side that centres it on the real one.
    static constexpr float kScale = 480.0f / 1024.0f;
    static constexpr int kShift = -20;

    struct Point {
        float x = 0;
        float y = 0;
        float u = 0;
        float v = 0;
    };
    struct Ring {
        float startX = 0, startY = 0, endX = 0, endY = 0;
        float startAngle = 0, endAngle = 0;
        float x = 0, y = 0;
        float projX = 0, projY = 0, projRadius = 0;
        Point points[kPoints];
    };

    // The board whose pause freezes the flight; services play its sounds,
    // give the backdrop and lock the orientation.
    Hyperspace(BoardServices& services, const Board& board);
    ~Hyperspace() override;

    // Once a tick: one step before the tunnel begins, three after.
    void Update() override;
    void Draw(Graphics* g) override;
    void InterfaceOrientationChanged(UI_ORIENTATION orientation) override;

    // One step of the flight.
    void DoUpdate();

    bool Landscape() const { return mWidth > mHeight; }
    // The middle of the virtual screen.
    float VirtualMiddleX() const { return Landscape() ? 512.0f : 384.0f; }
    float VirtualMiddleY() const { return Landscape() ? 384.0f : 512.0f; }
    // A virtual point on the widget.
    float ScreenX(float x) const { return x * kScale + (Landscape() ? 0 : kShift); }
    float ScreenY(float y) const { return y * kScale + (Landscape() ? kShift : 0); }

    Ring mRings[kRings];
    float mRingShift = 0;
    float mCameraX = 0;
    float mCameraY = 0;
    float mDrift[4] = {0, 0, 0, 0};

private:
    void DriftFarEnd();
    void ShiftRings();
    void Project();
    void DrawBackdrop(Graphics* g);
    void DrawImageAround(Graphics* g, Image* image, float x, float y, float side, const TRect<int>& source);
    void DrawTunnel(Graphics* g);

    BoardServices& mServices;
    const Board& mBoard;
    std::vector<TriVertex> mTriangles;
};

} // namespace Nuzo
