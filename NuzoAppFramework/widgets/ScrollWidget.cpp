/*
 * Moves one client widget inside a viewport by changing mScrollOffset and copying it to the
 * client's position. CacheDerivedValues turns sizes, insets and mode into the offset limits and
 * active axes that the physics and the indicators rely on, so it has to run after any of them
 * changes. Each Update applies velocity and friction, then the pull towards a limit or an
 * animation target, then moves the client and fades the indicators. Indicators and overlays are
 * drawn through a proxy child, which calls back into DrawProxyWidget.
 */
#include "NuzoAppFramework/widgets/ScrollWidget.h"

#include <algorithm>
#include <cmath>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/ProxyWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidgetListener.h"

namespace Nuzo {

namespace {

// Velocities are in points per second and each update tick counts as this much time, so a speed of
// 1000 moves the client 10 points a tick.
constexpr float kStepSeconds = 0.01f;
// Friction factors multiply the velocity once per tick: 200 becomes 195 inside the limits and 170
// outside.
constexpr float kFrictionInside = 0.975f;
constexpr float kFrictionOutside = 0.85f;
// The share of the remaining distance covered per tick: 50 points past a limit become 45, then
// 40.5.
constexpr float kSpring = 0.1f;
// Alpha steps per tick: a full fade in takes about 20 ticks, a full fade out about 50.
constexpr float kIndicatorFadeIn = 0.05f;
constexpr float kIndicatorFadeOut = 0.02f;
constexpr int kProxyZOrder = 2147483647;

// One axis of a 2-float value, 0 for x and 1 for y.
float& Axis(TPoint<float>& p, int axis) { return axis == 0 ? p.mX : p.mY; }

// An image stretched along one direction by repeating its middle line: the
// first (size - 1) / 2 lines are one cap, the middle line fills, the rest is
// the other cap; it is centred across the other direction.
void DrawStretched(Graphics* g, Image* image, const TRect<int>& dest, bool vertical) {
    const int size = vertical ? image->GetHeight() : image->GetWidth();
    const int across = vertical ? image->GetWidth() : image->GetHeight();
    const int length = vertical ? dest.mHeight : dest.mWidth;
    // A 10-line image splits into a cap of 4, one middle line and a tail of 5; over a length of 20
    // the middle line is stretched to 11. When the length is below cap plus tail, the fill is 0
    // and both caps keep their full size.
    const int cap = (size - 1) / 2;
    const int tail = size - cap - 1;
    const int fill = std::max(0, length - cap - tail);
    const auto piece = [&](int from, int count, int at, int drawn) {
        if (count <= 0 || drawn <= 0)
            return;
        if (vertical)
            g->DrawImage(image, TRect<int>(dest.mX + (dest.mWidth - across) / 2, dest.mY + at, across, drawn),
                         TRect<int>(0, from, across, count));
        else
            g->DrawImage(image, TRect<int>(dest.mX + at, dest.mY + (dest.mHeight - across) / 2, drawn, across),
                         TRect<int>(from, 0, count, across));
    };
    piece(0, cap, 0, cap);
    piece(cap, 1, cap, fill);
    piece(cap + 1, tail, cap + fill, tail);
}

// Where the indicator lies along its track: the thumb is the viewport's
// share of the content, placed by how far the offset has gone from the
// content's start to its end, and never shorter than the image's own length.
struct IndicatorSpan {
    int start;
    int end;
};

// With track, viewport and client of 100, 100 and 400, no insets and an image length of 10, the
// minimum is -300 and the thumb 25. Offset -150 is half way, so pos is 37 and the span 37 to 62.
// Pulled to offset 50, pos becomes -12 and the span 0 to 13: the thumb shrinks against the end of
// the track.
IndicatorSpan IndicatorRange(int track, int viewport, int client, int insetStart, int insetEnd, float offset,
                             int imageLength) {
    const float minimum = std::min(static_cast<float>(viewport - client - insetEnd), 0.0f);
    const int thumb =
        static_cast<int>(static_cast<float>(track) * static_cast<float>(viewport) / static_cast<float>(client));
    // The divisor is positive for an active axis, because its minimum offset lies below the start
    // inset; callers draw only active axes.
    const float travelled = (offset - minimum) / (static_cast<float>(insetStart) - minimum);
    const int pos = static_cast<int>(static_cast<float>(track - thumb) * (1.0f - travelled));
    const int start = std::clamp(pos, 0, std::max(0, track - imageLength));
    const int end = std::clamp(pos + thumb, std::min(imageLength, track), std::max(track, 0));
    return {start, end};
}

}  // namespace

ScrollWidget::ScrollWidget() : ScrollWidget(nullptr) {}

ScrollWidget::ScrollWidget(ScrollWidgetListener* listener) : mListener(listener) { mClipping = true; }

ScrollWidget::~ScrollWidget() { RemoveAllWidgets(true, true); }

void ScrollWidget::AddWidget(Widget* widget) {
    // A widget refused here does not enter the tree, so it stays with the caller.
    if (mClient != nullptr)
        return;
    mClient = widget;
    widget->mFlagsMod.mRemoveFlags |= WIDGET_FLAG_HIT_TEST;
    Widget::AddWidget(widget);
    // The client takes over the current offset, which may have been set before it was added.
    MoveClientToOffset();
    CacheDerivedValues();
}

void ScrollWidget::RemoveWidget(Widget* widget) {
    if (widget == mClient)
        mClient = nullptr;
    // A tap target anywhere under the leaving widget is cancelled by the
    // tree as it leaves (ForgetLeavingWidget); out of a tree there is none.
    Widget::RemoveWidget(widget);
}

void ScrollWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    if (mIndicatorsProxy != nullptr)
        mIndicatorsProxy->Resize(0, 0, width, height);
    CacheDerivedValues();
}

void ScrollWidget::SetScrollMode(int mode) {
    mScrollMode = mode;
    CacheDerivedValues();
}

void ScrollWidget::SetScrollInsets(const Insets& insets) {
    mScrollInsets = insets;
    CacheDerivedValues();
}

void ScrollWidget::ClientSizeChanged() { CacheDerivedValues(); }

void ScrollWidget::CacheDerivedValues() {
    if (mClient == nullptr) {
        mMinOffset = mMaxOffset = TPoint<float>(0.0f, 0.0f);
        mActiveAxes = 0;
        return;
    }
    // A client 1000 high in a viewport of 300 without insets gets offsets from -700 to 0 and can
    // scroll. One 200 high gets a minimum of 100, above the maximum of 0, so its axis stays
    // inactive. The offset itself is not corrected here; the spring in later updates brings it
    // back into range.
    mMinOffset = TPoint<float>(static_cast<float>(mWidth - mClient->mWidth - mScrollInsets.mRight),
                               static_cast<float>(mHeight - mClient->mHeight - mScrollInsets.mBottom));
    mMaxOffset = TPoint<float>(static_cast<float>(mScrollInsets.mLeft), static_cast<float>(mScrollInsets.mTop));
    mActiveAxes = 0;
    if (mMinOffset.mX < mMaxOffset.mX)
        mActiveAxes |= SCROLL_HORIZONTAL;
    if (mMinOffset.mY < mMaxOffset.mY)
        mActiveAxes |= SCROLL_VERTICAL;
    mActiveAxes &= mScrollMode;
}

void ScrollWidget::MoveClientToOffset() {
    // The cast drops the fraction for the client only; mScrollOffset keeps it, so movements of
    // less than a point per tick still add up.
    if (mClient != nullptr)
        mClient->Move(static_cast<int>(mScrollOffset.mX), static_cast<int>(mScrollOffset.mY));
}

void ScrollWidget::EnableIndicators(Image* image) {
    mIndicatorImage = image;
    mIndicatorsEnabled = image != nullptr;
    // With a proxy already present, a new image simply replaces the old one.
    if (image != nullptr && mIndicatorsProxy == nullptr) {
        mIndicatorsProxy = new ProxyWidget(this);
        mIndicatorsProxy->mTouchable = false;
        mIndicatorsProxy->mZOrder = kProxyZOrder;
        mIndicatorsProxy->Resize(0, 0, mWidth, mHeight);
        // The base method is called directly, because this class's AddWidget would take the proxy
        // for the client or ignore it.
        Widget::AddWidget(mIndicatorsProxy);
    } else if (image == nullptr && mIndicatorsProxy != nullptr) {
        Widget::RemoveWidget(mIndicatorsProxy);
        delete mIndicatorsProxy;
        mIndicatorsProxy = nullptr;
    }
}

void ScrollWidget::AddOverlayImage(Image* image, const TPoint<int>& point) {
    // Adding an image turns overlays on again even after EnableOverlays(false). They are drawn by
    // the proxy, which exists only while an indicator image is set. The image is not owned and has
    // to outlive its entry.
    mDrawOverlays = true;
    for (Overlay& overlay : mOverlays) {
        if (overlay.mImage == image) {
            overlay.mPoint = point;
            return;
        }
    }
    mOverlays.push_back(Overlay{image, point});
}

void ScrollWidget::ScrollToOffset(const TPoint<float>& target, bool animate) {
    if (animate) {
        // Only the target is recorded; StepMomentumAndSpring does the moving.
        mScrollTarget = target;
        mAnimating = true;
        return;
    }
    mScrollOffset = target;
    // Left-over momentum would carry the client away from the place just set.
    mVelocity = TPoint<float>(0.0f, 0.0f);
    MoveClientToOffset();
}

void ScrollWidget::ScrollToPoint(const TPoint<int>& point, bool animate) {
    if (mIsDown)
        return;
    // A content point is the negated offset: point (0, 200) puts the client at (0, -200). The
    // point is not limited here, so one past the content's end springs back later.
    ScrollToOffset(TPoint<float>(static_cast<float>(-point.mX), static_cast<float>(-point.mY)), animate);
}

void ScrollWidget::ScrollToMin(bool animate) {
    // Built from the insets rather than mMaxOffset, which is zero while there is no client.
    ScrollToOffset(TPoint<float>(static_cast<float>(mScrollInsets.mLeft), static_cast<float>(mScrollInsets.mTop)),
                   animate);
}

// ---------------------------------------------------------------------------
// Physics, once per update tick

void ScrollWidget::Update() {
    Widget::Update();
    if (!mVisible || mDisabled)
        return;
    if (mIsDown) {
        // The finger drives the client; the indicators stay up.
        mIndicatorsFlashTimer = SCROLL_INDICATORS_FLASH_TICKS;
        mIndicatorsAlpha = std::min(1.0f, mIndicatorsAlpha + kIndicatorFadeIn);
        return;
    }
    StepMomentumAndSpring();
    MoveClientToOffset();
    StepIndicators();
}

void ScrollWidget::StepMomentumAndSpring() {
    // Capping the lower limit at 0 handles content shorter than the viewport: a minimum of 100
    // becomes 0, and without insets both limits are 0, so the client rests at its start.
    TPoint<float> lo(std::min(mMinOffset.mX, 0.0f), std::min(mMinOffset.mY, 0.0f));
    TPoint<float> hi = mMaxOffset;
    if (mAnimating) {
        const float dx = mScrollTarget.mX - mScrollOffset.mX;
        const float dy = mScrollTarget.mY - mScrollOffset.mY;
        // The distance is squared, so the target counts as reached within 0.1 point. From 100
        // points away, with no velocity, the spring needs about 66 ticks. The normal limits apply
        // again from this tick, so a target outside them is then pulled back.
        if (dx * dx + dy * dy < 0.01f) {
            mScrollOffset = mScrollTarget;
            // Cleared before the listener is called, so that a new animated scroll started from
            // there is not cancelled.
            mAnimating = false;
            if (mListener != nullptr)
                mListener->ScrollTargetReached(this);
        } else {
            // The target is both limits, so the spring pulls the client to it.
            lo = hi = mScrollTarget;
        }
    }

    // Friction alone only approaches zero; below 0.01 points per second the client counts as at
    // rest.
    if (mVelocity.mX * mVelocity.mX + mVelocity.mY * mVelocity.mY < 0.0001f)
        mVelocity = TPoint<float>(0.0f, 0.0f);
    if (!mAnimating)
        KeepFixedSpeed(lo, hi);
    if (mVelocity.mX != 0.0f || mVelocity.mY != 0.0f) {
        for (int axis = 0; axis < 2; ++axis) {
            float& offset = Axis(mScrollOffset, axis);
            float& velocity = Axis(mVelocity, axis);
            // Both tests use the offset before this tick's move. Lying exactly on the upper limit
            // counts as outside for friction but not as beyond, so a fixed-speed axis leaving that
            // end keeps its full speed.
            const bool beyond = offset < Axis(lo, axis) || offset > Axis(hi, axis);
            const bool outside = beyond || offset >= Axis(hi, axis);
            offset += velocity * kStepSeconds;
            const bool frictionless = FixedSpeedOn(axis) && !beyond;
            if (!frictionless)
                velocity *= outside ? kFrictionOutside : kFrictionInside;
        }
    }

    for (int axis = 0; axis < 2; ++axis) {
        float& offset = Axis(mScrollOffset, axis);
        const float low = Axis(lo, axis);
        const float high = Axis(hi, axis);
        if (offset >= low && offset <= high)
            continue;
        const float limit = offset < low ? low : high;
        // An animation uses the spring even with bouncing off, since both limits are its target
        // and the other branch would jump there in one tick.
        if (mBounce || mAnimating) {
            offset += (limit - offset) * kSpring;
        } else {
            offset = limit;
            Axis(mVelocity, axis) = 0.0f;
        }
    }
}

bool ScrollWidget::FixedSpeedOn(int axis) const {
    const int axisBit = axis == 0 ? SCROLL_HORIZONTAL : SCROLL_VERTICAL;
    // The active axis is required too, so a client that fits its viewport is not driven.
    return (mScrollMode & SCROLL_FIXED_SPEED) != 0 && (mActiveAxes & axisBit) != 0;
}

void ScrollWidget::KeepFixedSpeed(TPoint<float> lo, TPoint<float> hi) {
    for (int axis = 0; axis < 2; ++axis) {
        if (!FixedSpeedOn(axis))
            continue;
        const float offset = Axis(mScrollOffset, axis);
        const float low = Axis(lo, axis);
        const float high = Axis(hi, axis);
        // At or past an end the speed is no longer renewed, which lets friction and the spring
        // bring the client to rest there.
        if (offset <= low || offset >= high)
            continue;
        // On the way the client was going; a client at rest between its
        // ends goes to the nearer one.
        float& velocity = Axis(mVelocity, axis);
        // At rest at -100 between -300 and 0, the lower end is 200 away and the upper 100, so the
        // client goes up. An exact middle also goes to the upper end.
        const bool towardLow = velocity != 0.0f ? velocity < 0.0f : offset - low < high - offset;
        velocity = towardLow ? -kFixedSpeed : kFixedSpeed;
    }
}

void ScrollWidget::StepIndicators() {
    // Alpha rises while the timer runs and starts to fall on the tick after it reaches 0.
    if (mIndicatorsFlashTimer > 0) {
        --mIndicatorsFlashTimer;
        if (mIndicatorsFlashTimer > 0)
            mIndicatorsAlpha = std::min(1.0f, mIndicatorsAlpha + kIndicatorFadeIn);
    } else {
        mIndicatorsAlpha = std::max(0.0f, mIndicatorsAlpha - kIndicatorFadeOut);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void ScrollWidget::Draw(Graphics* g) {
    if (!mFillBackground)
        return;
    g->SetColor(GetColor(0));
    g->FillRect(0, 0, mWidth, mHeight);
}

void ScrollWidget::DrawProxyWidget(Graphics* g, ProxyWidget*) {
    const int alpha = static_cast<int>(mIndicatorsAlpha * 255.0f);
    if (alpha != 0 && mIndicatorImage != nullptr && mClient != nullptr) {
        g->SetColor(Color(255, 255, 255, alpha));
        g->SetColorizeImages(true);
        if (mActiveAxes & SCROLL_HORIZONTAL)
            DrawHorizontalIndicator(g);
        if (mActiveAxes & SCROLL_VERTICAL)
            DrawVerticalIndicator(g);
    }
    if (mDrawOverlays) {
        // Colouring may still be on from the indicators; switching it off keeps the overlays from
        // fading with them.
        g->SetColorizeImages(false);
        for (const Overlay& overlay : mOverlays)
            g->DrawImage(overlay.mImage, overlay.mPoint.mX, overlay.mPoint.mY);
    }
}

void ScrollWidget::DrawHorizontalIndicator(Graphics* g) {
    const int iw = mIndicatorImage->GetWidth();
    const int ih = mIndicatorImage->GetHeight();
    // The corner is left free for the vertical indicator whenever the mode includes that axis,
    // even if it is not active now. A width of 320 with insets of 2 on each side and an image 7
    // wide gives 309.
    const int track =
        mWidth - mIndicatorsInsets.mLeft - mIndicatorsInsets.mRight - ((mScrollMode & SCROLL_VERTICAL) ? iw : 0);
    const IndicatorSpan span =
        IndicatorRange(track, mWidth, mClient->mWidth, mScrollInsets.mLeft, mScrollInsets.mRight, mScrollOffset.mX, iw);
    DrawStretched(g, mIndicatorImage,
                  TRect<int>(mIndicatorsInsets.mLeft + span.start, mHeight - mIndicatorsInsets.mBottom - ih,
                             span.end - span.start, ih),
                  false);
}

void ScrollWidget::DrawVerticalIndicator(Graphics* g) {
    const int iw = mIndicatorImage->GetWidth();
    const int ih = mIndicatorImage->GetHeight();
    // The bottom corner is kept free in the same way, here by the height of the horizontal
    // indicator.
    const int track =
        mHeight - mIndicatorsInsets.mTop - mIndicatorsInsets.mBottom - ((mScrollMode & SCROLL_HORIZONTAL) ? ih : 0);
    const IndicatorSpan span = IndicatorRange(track, mHeight, mClient->mHeight, mScrollInsets.mTop,
                                              mScrollInsets.mBottom, mScrollOffset.mY, ih);
    DrawStretched(g, mIndicatorImage,
                  TRect<int>(mWidth - mIndicatorsInsets.mRight - iw, mIndicatorsInsets.mTop + span.start, iw,
                             span.end - span.start),
                  true);
}

}  // namespace Nuzo
