/*
 * Runs the tick, the frame and the input state from the root of the widget tree. Both traversals
 * start from fresh modal flags and go through the children from bottom to top. Overlays deferred
 * while drawing collect in one list, which is worked off by priority before the frame ends. Hover,
 * touch capture, focus and modal base are single pointers into the tree, dropped when their widget
 * is disabled, leaves or comes to lie under a modal layer. Each modal layer pushes a record of the
 * state before it, and removing the layer restores from that record.
 */
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

// ---------------------------------------------------------------------------
// Construction, update and drawing

WidgetManager::WidgetManager(NuzoAppBase* app) : mApp(app) { mWidgetManager = this; }

namespace {

// Recurses because descendants at every depth carry the manager pointer, not just the direct
// children.
void ForgetManager(WidgetContainer* container) {
    for (Widget* child : container->mWidgets) {
        child->mWidgetManager = nullptr;
        ForgetManager(child);
    }
}

} // namespace

// The body runs before the base destructor frees the child list, so the walk still has its links.
WidgetManager::~WidgetManager() { ForgetManager(this); }

void WidgetManager::Resize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

ModalFlags WidgetManager::InitModalFlags() const {
    ModalFlags flags;
    flags.mOverFlags = mWidgetFlags;
    flags.mUnderFlags = mBelowModalFlagsMod.Apply(mWidgetFlags);
    // Without a modal base this starts true, so no widget counts as lying below one.
    flags.mReachedModalBase = mBaseModalWidget == nullptr;
    return flags;
}

bool WidgetManager::UpdateFrame() {
    ModalFlags flags = InitModalFlags();
    ++mUpdateCount;
    // The manager itself has no Update of its own to run.
    mLastManagerTick = mUpdateCount;
    UpdateAll(&flags);
    return true;
}

namespace {

// Every top-level widget and overlay starts from the screen context with the
// same filtering: no fast stretch, linear blending.
void PrepareWidgetGraphics(Graphics* g, const Widget* widget) {
    g->SetFastStretch(false);
    g->SetLinearBlend(true);
    g->Translate(widget->mX, widget->mY);
}

} // namespace

bool WidgetManager::DrawScreen() {
    ModalFlags flags = InitModalFlags();
    mMinDeferredPriority = INT_MAX;
    mDeferredOverlays.clear();

    Graphics screen(nullptr);
    mCurrentGraphics = &screen;
    // Each child draws on its own copy of this untouched state, so a translation or colour set by
    // one does not carry over to the next.
    const Graphics screenState(screen);
    for (Widget* child : mWidgets) {
        // Tested before visibility, so that an invisible modal base still marks the point where
        // the widgets above it begin.
        if (child == mBaseModalWidget)
            flags.mReachedModalBase = true;
        if (!child->mVisible)
            continue;
        Graphics g(screenState);
        PrepareWidgetGraphics(&g, child);
        child->DrawAll(&flags, &g);
    }
    FlushDeferredOverlayWidgets(INT_MAX);
    // Makes a flush outside of drawing return at once, instead of using a context that is about to
    // go out of scope.
    mCurrentGraphics = nullptr;
    return true;
}

void WidgetManager::DeferOverlay(Widget* widget, int priority) {
    mDeferredOverlays.push_back({widget, priority});
    if (priority < mMinDeferredPriority)
        mMinDeferredPriority = priority;
}

void WidgetManager::DrawWidgetOverlay(const DeferredOverlay& overlay) {
    Graphics g(*mCurrentGraphics);
    PrepareWidgetGraphics(&g, overlay.mWidget);
    overlay.mWidget->DrawOverlay(&g, overlay.mPriority);
}

// Each round draws one priority, in the order the overlays were deferred. With priorities 5, 2, 5
// pending and a limit of 5, the first round draws the 2, the minimum becomes 5, and both 5s stay
// pending.
void WidgetManager::FlushDeferredOverlayWidgets(int maxPriority) {
    // Overlays draw only onto the frame being drawn.
    if (mCurrentGraphics == nullptr)
        return;
    for (;;) {
        const int drawing = mMinDeferredPriority;
        // By index: an overlay may defer another one while it draws.
        for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
            // A copy, because an overlay deferred during the draw can reallocate the vector and
            // leave a reference dangling.
            DeferredOverlay overlay = mDeferredOverlays[i];
            if (overlay.mWidget == nullptr || overlay.mPriority != drawing)
                continue;
            // Emptied before the draw, so a nested flush cannot draw the same entry again.
            mDeferredOverlays[i].mWidget = nullptr;
            DrawWidgetOverlay(overlay);
        }
        mMinDeferredPriority = INT_MAX;
        // Searched afresh after each round, since drawing may have added entries or emptied some.
        for (const DeferredOverlay& overlay : mDeferredOverlays) {
            if (overlay.mWidget != nullptr && overlay.mPriority < mMinDeferredPriority)
                mMinDeferredPriority = overlay.mPriority;
        }
        if (mMinDeferredPriority == INT_MAX) {
            mDeferredOverlays.clear();
            return;
        }
        if (mMinDeferredPriority >= maxPriority)
            return;
    }
}

// ---------------------------------------------------------------------------
// Focus and disabling

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget)
        return;
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
    // A widget outside this manager's tree gets no focus, but the old one has lost it all the
    // same.
    if (widget != nullptr && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        widget->GotFocus();
    } else {
        mFocusWidget = nullptr;
    }
}

void WidgetManager::DisableWidget(Widget* widget) { LetGo(widget, CaptureEnd::Release); }

// The roles are tested one by one because a widget can hold several at once. Capture and focus are
// cleared before the widget is told, so a callback that comes back here finds them gone.
void WidgetManager::LetGo(Widget* widget, CaptureEnd end) {
    if (widget == nullptr)
        return;
    if (widget == mOverWidget)
        LeaveOverWidget();
    if (widget == mTouchWidget) {
        mTouchWidget = nullptr;
        if (end == CaptureEnd::Release)
            DoMouseUps(widget);
        else
            CancelCapture(widget);
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    // Only the pointer goes; the layer's record stays on the stack, so RemoveBaseModal can still
    // match this widget and unwind it.
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
}

// Sends one MouseUp per held button, in button order: mDownButtons of 5 gives click counts 1 and
// then 3.
void WidgetManager::DoMouseUps(Widget* widget) {
    // Bits 0, 1 and 2 are buttons 0, 1 and 2; these click counts map back to them.
    static const int kClickCountForButton[3] = {1, -1, 3};
    for (int button = 0; button < 3; ++button) {
        if ((mDownButtons & (1 << button)) == 0)
            continue;
        widget->mIsDown = false;
        widget->MouseUp(mLastTouchX - widget->mX, mLastTouchY - widget->mY, kClickCountForButton[button]);
    }
    mDownButtons = 0;
}

// The flags are reset first, so the widget is neither pressed nor hovered by the time
// TouchesCanceled runs.
void WidgetManager::CancelCapture(Widget* widget) {
    widget->mIsDown = false;
    widget->mIsOver = false;
    mDownButtons = 0;
    widget->TouchesCanceled();
}

void WidgetManager::ForgetLeavingWidget(Widget* widget) {
    LetGo(widget, CaptureEnd::Cancel);
    // The records stay in place with null pointers; a null previous base tells RemoveBaseModal to
    // unwind one layer further.
    for (PreModalInfo& record : mPreModalInfoList) {
        if (record.mPrevBaseModalWidget == widget)
            record.mPrevBaseModalWidget = nullptr;
        if (record.mPrevFocusWidget == widget)
            record.mPrevFocusWidget = nullptr;
    }
    // Emptied rather than erased, because a flush may be walking this vector by index when the
    // widget leaves.
    for (DeferredOverlay& overlay : mDeferredOverlays) {
        if (overlay.mWidget == widget)
            overlay.mWidget = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Modal layers

void WidgetManager::AddBaseModal(Widget* widget) { AddBaseModal(widget, mDefaultBelowModalFlagsMod); }

void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod) {
    PreModalInfo record;
    record.mBaseModalWidget = widget;
    record.mPrevBaseModalWidget = mBaseModalWidget;
    // Saved before SetBaseModal, which may take the focus from a widget below the new base.
    record.mPrevFocusWidget = mFocusWidget;
    record.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
    mPreModalInfoList.push_back(record);
    SetBaseModal(widget, belowModalFlagsMod);
}

// Leaves the record stack alone, so adding and unwinding a layer can share it. Hover, touch and
// focus are dropped only where the modifier removes the matching flag and the holder lies below
// the base.
void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod) {
    mBaseModalWidget = widget;
    mBelowModalFlagsMod = belowModalFlagsMod;
    // Nothing lies below an absent modal base.
    if (widget == nullptr)
        return;
    if (belowModalFlagsMod.Removes(WIDGET_FLAG_HIT_TEST)) {
        if (mOverWidget != nullptr && IsBelow(mOverWidget, widget))
            LeaveOverWidget();
        if (mTouchWidget != nullptr && IsBelow(mTouchWidget, widget)) {
            Widget* released = mTouchWidget;
            mTouchWidget = nullptr;
            DoMouseUps(released);
        }
    }
    if (belowModalFlagsMod.Removes(WIDGET_FLAG_FOCUS) && mFocusWidget != nullptr && IsBelow(mFocusWidget, widget)) {
        Widget* unfocused = mFocusWidget;
        mFocusWidget = nullptr;
        unfocused->LostFocus();
    }
}

// Only the top layer can be removed; a call for another widget does nothing. Say A, B and C were
// stacked in that order and B has left: removing C finds no previous base, goes on to B's record
// and stops with A as the base.
void WidgetManager::RemoveBaseModal(Widget* widget) {
    if (mPreModalInfoList.empty() || mPreModalInfoList.back().mBaseModalWidget != widget)
        return;
    // Layers whose previous base has left the tree are unwound too, down to
    // one that still has a base to go back to (or the last one).
    for (bool done = false; !done && !mPreModalInfoList.empty();) {
        PreModalInfo record = mPreModalInfoList.back();
        done = record.mPrevBaseModalWidget != nullptr || mPreModalInfoList.size() == 1;
        SetBaseModal(record.mPrevBaseModalWidget, record.mPrevBelowModalFlagsMod);
        // A focus that survived SetBaseModal is kept; the saved one returns only when nothing
        // holds it.
        if (mFocusWidget == nullptr) {
            mFocusWidget = record.mPrevFocusWidget;
            if (mFocusWidget != nullptr)
                mFocusWidget->GotFocus();
        }
        mPreModalInfoList.pop_back();
    }
}

} // namespace Nuzo
