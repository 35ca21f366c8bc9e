#pragma once
// A touch-scrolled viewport over one client widget larger than itself. The
// finger drags the client; a released drag keeps moving with momentum and
// friction; past either end the client gives half the overshoot while
// dragged and springs back after; thin indicators fade in while scrolling
// and out a second after. A touch that has not moved 4 points on a scrolling
// axis is a tap and goes to the widget under the finger inside the client;
// once it moves further it becomes a drag and the tapped widget is cancelled.
//
// The client is the first widget added; the manager's hit test never enters
// it (touches land on the scroll widget, which forwards taps itself). A
// proxy child above the client draws the indicators and fixed overlay
// images. The scroll widget owns its children and deletes them.
//
// Offsets are the client's position in the viewport: from mMinOffset (the
// content's end in view) to mMaxOffset (its start in view).
//
// Sections: ScrollWidget.cpp (set-up, limits, physics, drawing) and
// ScrollWidgetTouch.cpp (taps and drags).

#include <vector>

#include "NuzoAppFramework/widgets/ProxyWidgetListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class ProxyWidget;
class ScrollWidgetListener;

inline constexpr int SCROLL_INDICATORS_FLASH_TICKS = 100;

class ScrollWidget : public Widget, public ProxyWidgetListener {
public:
    // SCROLL_FIXED_SPEED combines with an axis: a let-go drag goes on
    // without friction at kFixedSpeed until it reaches an end, so the client
    // never rests between its ends (pages of exactly one viewport each).
    enum ScrollMode { SCROLL_HORIZONTAL = 1, SCROLL_VERTICAL = 2, SCROLL_FIXED_SPEED = 4 };
    static constexpr float kFixedSpeed = 1000.0f;  // points per second

    struct Overlay {
        Image* mImage;
        TPoint<int> mPoint;
    };

    ScrollWidget();
    explicit ScrollWidget(ScrollWidgetListener* listener);
    ~ScrollWidget() override;

    // The first widget added becomes the client; later ones are ignored
    // while there is a client.
    void AddWidget(Widget* widget) override;
    void RemoveWidget(Widget* widget) override;
    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void TouchBegan(_Touch* touch) override;
    void TouchMoved(_Touch* touch) override;
    void TouchEnded(_Touch* touch) override;
    void TouchesCanceled() override;
    // The manager takes the capture away without the finger lifting (a
    // modal layer comes over the press, or the scroll widget is disabled):
    // the tap target is cancelled as on TouchesCanceled, so no later touch
    // goes to the row held before.
    using Widget::MouseUp;
    void MouseUp(int x, int y, int clickCount) override;
    // A tap target that leaves the tree is cancelled and dropped, as on a drag.
    void ForgetLeavingWidget(Widget* widget) override;
    void DrawProxyWidget(Graphics* g, ProxyWidget* proxy) override;

    void SetScrollMode(int mode);
    void SetScrollInsets(const Insets& insets);
    // The owner calls it after resizing the client.
    void ClientSizeChanged();
    void EnableBounce(bool enable) { mBounce = enable; }
    void EnableBackgroundFill(bool enable) { mFillBackground = enable; }
    void EnableOverlays(bool enable) { mDrawOverlays = enable; }
    void SetIndicatorsInsets(const Insets& insets) { mIndicatorsInsets = insets; }
    // A null image turns the indicators off.
    void EnableIndicators(Image* image);
    void FlashIndicators() { mIndicatorsFlashTimer = SCROLL_INDICATORS_FLASH_TICKS; }
    // Moves the image's point when it is already there.
    void AddOverlayImage(Image* image, const TPoint<int>& point);
    // The content point at the viewport's top-left corner; ignored while
    // the scroll widget is pressed.
    void ScrollToPoint(const TPoint<int>& point, bool animate);
    // The start of the content.
    void ScrollToMin(bool animate);

    ScrollWidgetListener* mListener = nullptr;
    Widget* mClient = nullptr;
    Widget* mTouchTarget = nullptr;
    ProxyWidget* mIndicatorsProxy = nullptr;
    Image* mIndicatorImage = nullptr;
    bool mFillBackground = false;
    std::vector<Overlay> mOverlays;
    bool mDrawOverlays = false;
    int mScrollMode = SCROLL_VERTICAL;
    Insets mScrollInsets;
    TPoint<float> mScrollTarget;
    TPoint<float> mScrollOffset;
    TPoint<float> mVelocity;  // points per second
    TPoint<float> mTouchStart;
    TPoint<float> mOffsetAtTouchStart;
    bool mBounce = true;
    bool mIndicatorsEnabled = false;
    Insets mIndicatorsInsets;
    int mIndicatorsFlashTimer = 0;
    float mIndicatorsAlpha = 0.0f;
    bool mAnimating = false;
    bool mDragging = false;
    double mLastTouchTime = 0.0;
    TPoint<float> mMinOffset;
    TPoint<float> mMaxOffset;
    int mActiveAxes = 0;

private:
    void CacheDerivedValues();
    void MoveClientToOffset();
    // Animated: the offset is pulled to the target over the next ticks.
    void ScrollToOffset(const TPoint<float>& target, bool animate);
    void StepMomentumAndSpring();
    bool FixedSpeedOn(int axis) const;
    // Between its ends a fixed-speed axis always moves, at kFixedSpeed.
    void KeepFixedSpeed(TPoint<float> lo, TPoint<float> hi);
    void StepIndicators();
    // One drag step of the finger.
    void TouchMotion(_Touch* touch);
    Widget* FindTapTarget(int x, int y);
    // The touch made local to the tap target from the scroll widget's own
    // coordinates.
    void MakeLocalToTarget(_Touch* touch);
    // The tap target lets go of the touch and is forgotten.
    void DropTarget();
    // The tap target hears that its touch is cancelled, then is dropped.
    void CancelTarget();
    void DrawHorizontalIndicator(Graphics* g);
    void DrawVerticalIndicator(Graphics* g);
};

}  // namespace Nuzo
