/*
 * Runs a change between widgets on cached pictures of them. Each operation calls Setup first,
 * which sizes this widget, takes the pictures and hides the originals, then places itself in the
 * tree and sets keys by tick. Update counts the ticks, and Draw reads the same keys at the current
 * tick. A lone picture moves by moving this widget, so its position keys are in the parent's
 * coordinates; in a swap the widget stays put and the position keys are offsets inside it.
 */
#include "source/interface/WidgetTransition.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/widgets/ModalFlags.h"
#include "source/interface/SecondsToTicks.h"

namespace Nuzo {

WidgetTransition::WidgetTransition() = default;

WidgetTransition::~WidgetTransition() = default;

void WidgetTransition::PlaceInFrontOf(Widget* w) {
    WidgetContainer* parent = w->mParent;
    if (parent == nullptr)
        return;
    // PutInfront orders children of one parent, so the transition first has to leave its old
    // parent and join w's.
    if (mParent != parent) {
        if (mParent != nullptr)
            mParent->RemoveWidget(this);
        parent->AddWidget(this);
    }
    parent->PutInfront(this, w);
}

void WidgetTransition::Setup(Widget* from, Widget* to, float end) {
    mFrom = from;
    mTo = to;
    mTick = 0;
    // An end tick the first update has already passed would never come.
    mEndTick = std::max(1, SecondsToTicks(end));
    mFromPosKeys.Clear();
    mToPosKeys.Clear();
    mFromAlphaKeys.Clear();
    mToAlphaKeys.Clear();
    mFlipKeys.Clear();

    if (from != nullptr && to != nullptr) {
        // The transition covers the union of both rectangles, and the offsets say where each
        // widget lies in it. From (10, 20) sized 100x50 and to (60, 10) sized 80x80 give a 130x80
        // area at (10, 10), with offsets (0, 10) and (50, 0).
        const int left = std::min(from->mX, to->mX);
        const int top = std::min(from->mY, to->mY);
        const int right = std::max(from->mX + from->mWidth, to->mX + to->mWidth);
        const int bottom = std::max(from->mY + from->mHeight, to->mY + to->mHeight);
        mFromOffset = TPoint<int>(from->mX - left, from->mY - top);
        mToOffset = TPoint<int>(to->mX - left, to->mY - top);
        Resize(left, top, right - left, bottom - top);
    } else {
        Widget* only = from != nullptr ? from : to;
        (from != nullptr ? mFromOffset : mToOffset) = TPoint<int>(0, 0);
        Resize(only->GetRect());
    }
    if (from != nullptr) {
        CacheWidgetImage(from, mFromOffset, mFromImage);
        from->SetVisible(false);
    }
    if (to != nullptr) {
        CacheWidgetImage(to, mToOffset, mToImage);
        to->SetVisible(false);
    }
    SetVisible(true);
}

void WidgetTransition::CacheWidgetImage(Widget* w, const TPoint<int>& offset, std::unique_ptr<MemoryImage>& image) {
    // An image at least as large in both directions is kept for the next transition, so it can be
    // larger than this widget. One that is too small either way is made anew.
    if (image != nullptr && (image->GetWidth() < mWidth || image->GetHeight() < mHeight))
        image.reset();
    if (image == nullptr) {
        image = std::make_unique<MemoryImage>();
        image->Create(mWidth, mHeight, PIXEL_FORMAT_RGBA8888);
    }
    Graphics g(image.get());
    g.Translate(offset.mX, offset.mY);
    // A reused image still holds its last picture, and whatever the widget leaves unpainted must
    // stay transparent.
    g.SetColor(Color(0, 0, 0, 0));
    g.Clear();
    ModalFlags flags;
    flags.mOverFlags = flags.mUnderFlags = WIDGET_FLAG_DRAW | WIDGET_FLAG_CLIP;
    flags.mReachedModalBase = true;
    // The widget draws itself whatever its visibility says.
    const bool visible = w->mVisible;
    w->mVisible = true;
    w->DrawAll(&flags, &g);
    w->mVisible = visible;
}

void WidgetTransition::FadeOut(Widget* w, float delay, float end) {
    Setup(w, nullptr, end);
    PlaceInFrontOf(w);
    // Until the delay the picture stays opaque. No position keys are set, so Update leaves the
    // transition where Setup put it, and with no target widget w is still hidden after the end.
    mFromAlphaKeys.SetKey(SecondsToTicks(delay), 1.0f, false, true);
    mFromAlphaKeys.SetKey(mEndTick, 0.0f, false, true);
}

void WidgetTransition::SlideIn(Widget* w, WidgetTransitionSubType side, float delay, float end) {
    Setup(nullptr, w, end);
    PlaceInFrontOf(w);
    const TPoint<int> target(w->mX, w->mY);
    TPoint<int> start = target;
    // The start lies just outside the parent: from the right, in a parent 480 wide, a widget
    // resting at x 90 starts at x 480; from the left, a widget 200 wide starts at -200. With no
    // parent, or a side that is none of the four, the start equals the target and the picture
    // simply waits there until the end.
    if (const WidgetContainer* parent = w->mParent) {
        if (side == TRANSITION_SUBTYPE_RIGHT)
            start.mX = parent->mWidth;
        else if (side == TRANSITION_SUBTYPE_LEFT)
            start.mX = -w->mWidth;
        else if (side == TRANSITION_SUBTYPE_TOP)
            start.mY = -w->mHeight;
        else if (side == TRANSITION_SUBTYPE_BOTTOM)
            start.mY = parent->mHeight;
    }
    mToPosKeys.SetKey(SecondsToTicks(delay), start, false, true);
    mToPosKeys.SetKey(mEndTick, target, true, true);
    // Out of sight from the first frame on, not at its place until the first
    // tick.
    Move(start.mX, start.mY);
}

void WidgetTransition::Swap(Widget* from, Widget* to, WidgetTransitionType type, WidgetTransitionSubType subType,
                            float delay, float end) {
    Setup(from, to, end);
    PlaceInFrontOf(from);
    mType = type;
    mSubType = subType;
    SetSwapKeys(SecondsToTicks(delay));
}

void WidgetTransition::SetSwapKeys(int start) {
    const int end = mEndTick;
    const TPoint<int> origin(0, 0);
    if (mType == TRANSITION_TYPE_FLIP) {
        // A flip needs no other keys: Draw hands the angle to DrawFlip, which changes from the old
        // picture to the new one around 90 degrees.
        mFlipKeys.SetKey(start, 0.0f, true, true);
        mFlipKeys.SetKey(end, 180.0f, true, true);
        return;
    }
    if (mType == TRANSITION_TYPE_CROSS_FADE) {
        // The old image stays opaque under the new one.
        mToAlphaKeys.SetKey(start, 0.0f, false, true);
        mToAlphaKeys.SetKey(end, 1.0f, false, true);
        mFromAlphaKeys.SetKey(start, 1.0f, false, false);
        // Nothing moves here, but DrawSwap reads both position tracks without testing for Empty,
        // so each gets a key at the origin.
        mFromPosKeys.SetKey(end, origin, true, true);
        mToPosKeys.SetKey(start, origin, true, true);
        return;
    }
    // Slides: the new image fades in during the first half, the old one
    // fades out during the second.
    const int half = end / 2;
    // With a width of 300 and the right edge, the new picture runs from x 300 to 0, and an old one
    // that is pushed or slides out runs from 0 to -300. A value that names no edge leaves the
    // slide at (0, 0), so the pictures only fade.
    TPoint<int> slide(0, 0);
    if (mSubType == TRANSITION_SUBTYPE_RIGHT)
        slide.mX = mWidth;
    else if (mSubType == TRANSITION_SUBTYPE_LEFT)
        slide.mX = -mWidth;
    else if (mSubType == TRANSITION_SUBTYPE_TOP)
        slide.mY = -mHeight;
    else if (mSubType == TRANSITION_SUBTYPE_BOTTOM)
        slide.mY = mHeight;
    // The halfway key counts from tick 0, not from the delay: with start 10 and end 50, the new
    // picture is opaque at tick 25 and the old one begins to fade there.
    mToAlphaKeys.SetKey(start, 0.0f, false, true);
    mToAlphaKeys.SetKey(half, 1.0f, false, true);
    mToAlphaKeys.SetKey(end, 1.0f, false, true);
    mFromAlphaKeys.SetKey(start, 1.0f, false, true);
    mFromAlphaKeys.SetKey(half, 1.0f, false, true);
    mFromAlphaKeys.SetKey(end, 0.0f, false, true);
    mFromPosKeys.SetKey(start, origin, true, true);
    mFromPosKeys.SetKey(end, mType == TRANSITION_TYPE_SLIDE_IN_OVER ? origin : TPoint<int>(-slide.mX, -slide.mY), true,
                        true);
    mToPosKeys.SetKey(start, mType == TRANSITION_TYPE_SLIDE_OUT ? origin : slide, true, true);
    mToPosKeys.SetKey(end, origin, true, true);
}

void WidgetTransition::Update() {
    Widget::Update();
    ++mTick;
    // The test is for equality, so the ending runs once even if updates continue. Clearing both
    // pointers is what makes IsTransitioning false.
    if (mTick == mEndTick) {
        if (mTo != nullptr)
            mTo->SetVisible(true);
        SetVisible(false);
        mFrom = mTo = nullptr;
    }
    const float tick = static_cast<float>(mTick);
    // While a swap runs both pointers are set, so neither move applies and its offsets are left to
    // DrawSwap.
    if (mTo == nullptr && !mFromPosKeys.Empty()) {
        const TPoint<int> at = mFromPosKeys(tick);
        Move(at.mX, at.mY);
    }
    if (mFrom == nullptr && !mToPosKeys.Empty()) {
        const TPoint<int> at = mToPosKeys(tick);
        Move(at.mX, at.mY);
    }
}

void WidgetTransition::DrawFaded(Graphics* g, MemoryImage* image, KeyInterpolator<float>& alphaKeys, float tick,
                                 TPoint<int> at) {
    if (image == nullptr)
        return;
    if (!alphaKeys.Empty()) {
        // An opacity of 0.5 becomes alpha 127. The colour stays set on the graphics after the
        // call, so a picture drawn next without alpha keys would take it on.
        g->SetColor(Color(255, 255, 255, static_cast<int>(alphaKeys(tick) * 255.0f)));
        g->SetColorizeImages(true);
    }
    g->DrawImage(image, at.mX, at.mY);
}

void WidgetTransition::DrawSwap(Graphics* g, float tick) {
    const TPoint<int> from = mFromPosKeys(tick);
    const TPoint<int> to = mToPosKeys(tick);
    // The picture drawn last lies on top. An old picture sliding out has to uncover the new one,
    // while in the other swaps the new one covers the old.
    if (mType == TRANSITION_TYPE_SLIDE_OUT) {
        DrawFaded(g, mToImage.get(), mToAlphaKeys, tick, to);
        DrawFaded(g, mFromImage.get(), mFromAlphaKeys, tick, from);
    } else {
        DrawFaded(g, mFromImage.get(), mFromAlphaKeys, tick, from);
        DrawFaded(g, mToImage.get(), mToAlphaKeys, tick, to);
    }
}

void WidgetTransition::Draw(Graphics* g) {
    const float tick = static_cast<float>(mTick);
    if (mFrom != nullptr && mTo != nullptr) {
        if (mType == TRANSITION_TYPE_FLIP)
            DrawFlip(g, mFlipKeys(tick));
        else
            DrawSwap(g, tick);
    } else if (mTo != nullptr) {
        // The widget itself has the picture's size and place, so a lone picture is drawn at its
        // origin.
        DrawFaded(g, mToImage.get(), mToAlphaKeys, tick, TPoint<int>(0, 0));
    } else if (mFrom != nullptr) {
        DrawFaded(g, mFromImage.get(), mFromAlphaKeys, tick, TPoint<int>(0, 0));
    }
}

}  // namespace Nuzo
