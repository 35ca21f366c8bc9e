#pragma once
// The root of the widget tree, owned by the application base. It runs one
// update pass per fixed update step, draws the tree with deferred overlays
// interleaved by priority, turns the single touch stream into press, drag,
// release, hover and focus calls, and keeps a stack of modal layers that make
// the widgets underneath untouchable.
//
// Sections of WidgetManager.cpp: construction, update and drawing; hover and
// focus; modal layers. Touch dispatch lives in WidgetManagerTouch.cpp.

#include <climits>
#include <list>
#include <vector>

#include "NuzoAppFramework/widgets/ModalFlags.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetContainer.h"

namespace Nuzo {

class NuzoAppBase;

// One saved modal state, restored when its layer is removed.
class PreModalInfo {
public:
    Widget* mBaseModalWidget = nullptr;
    Widget* mPrevBaseModalWidget = nullptr;
    Widget* mPrevFocusWidget = nullptr;
    FlagsMod mPrevBelowModalFlagsMod;
};

// An overlay a widget asked for while drawing; drawn later in the frame.
struct DeferredOverlay {
    Widget* mWidget;
    int mPriority;
};

class WidgetManager : public WidgetContainer {
public:
    explicit WidgetManager(NuzoAppBase* app);
    // Frees the modal records, the overlay list and the child list; deletes
    // no widget, but leaves none pointing at this manager.
    ~WidgetManager() override;

    void DisableWidget(Widget* widget) override;
    void SetFocus(Widget* widget) override;

    void Resize(int width, int height);
    int GetWidgetFlags() const { return mWidgetFlags; }

    // One logic tick; always true.
    bool UpdateFrame();
    // Draws the visible tree, then the overlays still pending; always true.
    bool DrawScreen();

    // Points are logical screen points; they are rewritten into the
    // receiving widget's coordinates before the record is passed on.
    void TouchBegan(_Touch* touch);
    void TouchMoved(_Touch* touch);
    void TouchEnded(_Touch* touch);
    void TouchesCanceled();

    void MousePosition(int x, int y);
    void RehupMouse();

    void AddBaseModal(Widget* widget);
    void AddBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod);
    void RemoveBaseModal(Widget* widget);
    void SetBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod);

    void DeferOverlay(Widget* widget, int priority);
    void FlushDeferredOverlayWidgets(int maxPriority);

    // A widget that leaves the tree stops being hovered, focused and the
    // modal base like a disabled one, but a touch it holds ends as cancelled
    // (TouchesCanceled, no release), so nothing it would do on a release
    // happens once it is gone. It is dropped from every saved modal record,
    // so a restored layer never brings it back, and from the overlays still
    // pending in this frame.
    void ForgetLeavingWidget(Widget* widget) override;

    Graphics* mCurrentGraphics = nullptr;
    NuzoAppBase* mApp;
    std::vector<DeferredOverlay> mDeferredOverlays;
    int mMinDeferredPriority = INT_MAX;
    Widget* mFocusWidget = nullptr;
    Widget* mTouchWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    FlagsMod mBelowModalFlagsMod;
    FlagsMod mDefaultBelowModalFlagsMod{0, WIDGET_FLAG_HIT_TEST | WIDGET_FLAG_FOCUS};
    std::list<PreModalInfo> mPreModalInfoList;
    bool mTouchMoved = false;
    int mLastTouchX = NO_TOUCH_MOUSE_POS.mX;
    int mLastTouchY = NO_TOUCH_MOUSE_POS.mY;
    int mDownButtons = 0;
    int mActualDownButtons = 0;
    int mLastInputUpdateCount = 0;
    bool mKeyDown[255] = {};
    int mWidgetFlags = WIDGET_FLAG_UPDATE | WIDGET_FLAG_DRAW | WIDGET_FLAG_CLIP | WIDGET_FLAG_HIT_TEST |
                       WIDGET_FLAG_FOCUS;

private:
    ModalFlags InitModalFlags() const;
    // The widget under (x, y); a disabled widget counts as none.
    Widget* GetWidgetAt(int x, int y, int* localX, int* localY);
    // The hovered widget stops being hovered.
    void LeaveOverWidget();
    void EnterOverWidget(Widget* widget);
    // Releases the capture on a widget with a MouseUp for every held button.
    void DoMouseUps(Widget* widget);
    // The capture on a widget that leaves ends: no release, a cancel.
    void CancelCapture(Widget* widget);
    enum class CaptureEnd { Release, Cancel };
    // Drops the widget as hovered, touched, focused and modal-base widget;
    // its touch ends as the caller says.
    void LetGo(Widget* widget, CaptureEnd end);
    void MakeTouchLocal(_Touch* touch, Widget* widget);
    void DrawWidgetOverlay(const DeferredOverlay& overlay);
};

} // namespace Nuzo
