#pragma once
// The z-ordered list of child widgets shared by every widget and by the
// widget manager: insertion by z-order, reordering, removal that is safe in
// the middle of an update pass, the update and draw traversals under the
// widget flags, hit testing and absolute positions.
//
// The list order is the z-order: the first child is the bottom-most, drawn
// and updated first; the last child is the top-most, hit-tested first.

#include <list>

#include "NuzoAppFramework/geometry/Point.h"
#include "NuzoAppFramework/geometry/Rect.h"
#include "NuzoAppFramework/widgets/FlagsMod.h"
#include "NuzoAppFramework/widgets/Touch.h"

namespace Nuzo {

class Graphics;
class ModalFlags;
class Widget;
class WidgetManager;

using WidgetList = std::list<Widget*>;

class WidgetContainer {
public:
    WidgetContainer();
    // Frees the child list; the children themselves are not deleted.
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual TRect<int> GetRect();
    // True when both rectangles overlap; rectangles sharing an edge do not.
    virtual bool Intersects(WidgetContainer* other);

    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    // Direct children only.
    virtual bool HasWidget(Widget* widget);
    virtual void DisableWidget(Widget* widget);
    virtual void RemoveAllWidgets(bool deleteWidgets = false, bool recursive = false);
    virtual void SetFocus(Widget* widget);
    // True when a comes before b in a depth-first walk of this tree.
    virtual bool IsBelow(Widget* a, Widget* b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* widget);
    virtual void BringToBack(Widget* widget);
    virtual void PutBehind(Widget* widget, Widget* ref);
    virtual void PutInfront(Widget* widget, Widget* ref);
    virtual TPoint<int> GetAbsPos();

    // The screen is redrawn every frame, so dirty marking does nothing.
    virtual void MarkDirty();
    virtual void MarkDirtyFull();
    virtual void MarkDirtyFull(WidgetContainer* widget);
    virtual void MarkDirty(WidgetContainer* widget);

    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);

    virtual void Update();
    virtual void UpdateAll(ModalFlags* flags);
    virtual void UpdateF(float frac);
    virtual void UpdateFAll(ModalFlags* flags, float frac);
    virtual void Draw(Graphics* g);
    virtual void DrawAll(ModalFlags* flags, Graphics* g);
    virtual void SysColorChangedAll();
    virtual void SysColorChanged();

    virtual void InterfaceOrientationChanged(UI_ORIENTATION orientation);
    virtual void KeyboardWillShow(TRect<int>& keyboardRect);
    virtual void KeyboardDidShow(TRect<int>& keyboardRect);
    virtual void KeyboardWillHide(TRect<int>& keyboardRect);
    virtual void KeyboardDidHide(TRect<int>& keyboardRect);

    // Told, on every container above a widget that leaves the tree (its
    // parent first, the manager last), while the widget is still whole and
    // in the tree: a container that keeps a pointer to it lets go of it here,
    // and a touch it passed on to it ends as cancelled. Nothing by default.
    virtual void ForgetLeavingWidget(Widget* widget);

    // The top-most visible, touchable widget of this subtree at (x, y) in
    // this container's coordinates, under the flags in force for it. The
    // point local to the widget found goes to localX and localY when given.
    Widget* GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX, int* localY);

    WidgetList mWidgets;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    bool mIterationDisturbed = false;
    WidgetList::iterator mIterationCursor;
    int mLastManagerTick = 0;
    int mUpdateCount = 0;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mClipping = true;
    FlagsMod mFlagsMod;
    int mPriority = 0;
    int mZOrder = 0;

protected:
    // Inserts by z-order, searching from the given start position.
    void InsertWidgetHelper(WidgetList::iterator start, Widget* widget);
    // Unlinks a child, moving the update cursor on when it pointed at it.
    void UnlinkWidget(WidgetList::iterator position);
    // Unlinks a child and puts it back by z-order from a start position
    // chosen by the caller (after the unlink), then tells the child.
    template <typename ChooseStart>
    void ReorderWidget(Widget* widget, ChooseStart chooseStart);
    // The child's position in the list, or the end.
    WidgetList::iterator FindWidget(Widget* widget);
    // Runs the update pass over the children, removal-safe.
    void UpdateChildren(ModalFlags* flags, bool fractional, float frac);
    bool IsBelowHelper(Widget* a, Widget* b, bool* found);
    // Passes a keyboard notification on to every child in list order.
    void ForwardKeyboard(void (WidgetContainer::*notification)(TRect<int>&), TRect<int>& keyboardRect);
};

} // namespace Nuzo
