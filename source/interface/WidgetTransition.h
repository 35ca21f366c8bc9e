#pragma once
// Animates a change between widgets without animating the widgets
// themselves: each widget is drawn once into an off-screen image and hidden,
// and the transition moves, fades or flips those images in its own place in
// the tree (directly in front of the widget). At the end it hides itself and
// shows the target widget. Three operations: fade a widget out, slide one in
// from a side, and swap one for another (cross-fade, three slides, or a
// half-turn flip in perspective).
//
// Times are absolute seconds from the start: keys at the delay and at the
// end, never a delay plus a duration. The end is at least one tick, so a
// transition always ends. The flip's drawing lives in WidgetTransitionFlip.cpp.

#include "NuzoAppFramework/widgets/Widget.h"
#include "source/interface/WidgetTransitionSubType.h"
#include "source/toolkit/KeyInterpolator.h"

#include <memory>

namespace Nuzo {

class MemoryImage;

enum WidgetTransitionType : int {
    TRANSITION_TYPE_CROSS_FADE = 0,
    TRANSITION_TYPE_SLIDE_IN_OVER = 1,
    TRANSITION_TYPE_PUSH = 2,
    TRANSITION_TYPE_SLIDE_OUT = 3,
    TRANSITION_TYPE_FLIP = 4,
};

class WidgetTransition : public Widget {
public:
    WidgetTransition();
    ~WidgetTransition() override;

    void Update() override;
    void Draw(Graphics* g) override;

    // The widget vanishes at once; its image fades from the delay to the end.
    void FadeOut(Widget* w, float delay, float end);
    // The widget's image comes in from outside its parent on the side and
    // comes to rest at its place; the widget shows on the last tick.
    void SlideIn(Widget* w, WidgetTransitionSubType side, float delay, float end);
    void Swap(Widget* from, Widget* to, WidgetTransitionType type, WidgetTransitionSubType subType, float delay,
              float end);

    bool IsTransitioning() const { return mFrom != nullptr || mTo != nullptr; }
    bool HasStarted() const { return IsTransitioning() && mTick > 0; }

    // At least one widget: the transition covers both, caches their images
    // and hides them.
    void Setup(Widget* from, Widget* to, float end);
    void CacheWidgetImage(Widget* w, const TPoint<int>& offset, std::unique_ptr<MemoryImage>& image);

    Widget* mFrom = nullptr;
    Widget* mTo = nullptr;
    TPoint<int> mFromOffset;
    TPoint<int> mToOffset;
    std::unique_ptr<MemoryImage> mFromImage;
    std::unique_ptr<MemoryImage> mToImage;
    KeyInterpolator<TPoint<int>> mFromPosKeys;
    KeyInterpolator<TPoint<int>> mToPosKeys;
    KeyInterpolator<float> mFromAlphaKeys;
    KeyInterpolator<float> mToAlphaKeys;
    KeyInterpolator<float> mFlipKeys;
    int mEndTick = 0;
    int mTick = 0;
    WidgetTransitionType mType = TRANSITION_TYPE_CROSS_FADE;
    WidgetTransitionSubType mSubType = TRANSITION_SUBTYPE_RIGHT;

private:
    // Directly in front of w in w's parent.
    void PlaceInFrontOf(Widget* w);
    void SetSwapKeys(int start);
    void DrawSwap(Graphics* g, float tick);
    // Draws the image at the point, faded by the keys when there are any.
    static void DrawFaded(Graphics* g, MemoryImage* image, KeyInterpolator<float>& alphaKeys, float tick,
                          TPoint<int> at);
    void DrawFlip(Graphics* g, float angle);
};

}  // namespace Nuzo
