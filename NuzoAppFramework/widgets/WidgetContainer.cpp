/*
 * Keeps a container's children in a list sorted by z-order, rearmost first, and walks that tree to
 * update, draw and hit-test it. Drawing runs from front of list to end, so later children cover
 * earlier ones, and the hit test runs the other way to meet the topmost first. Adding and removing
 * keep the list, the child's mParent and its mWidgetManager in step, with hooks called in between.
 * The update walk shares its position with the unlinking code, so a child may remove or reorder
 * itself during its own update. Flags are adjusted on the way down, level by level.
 */
#include "NuzoAppFramework/widgets/WidgetContainer.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/widgets/ModalFlags.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

// At the end the cursor matches no child, so unlinking before the first update walk takes the
// plain path.
WidgetContainer::WidgetContainer() : mIterationCursor(mWidgets.end()) {}

WidgetContainer::~WidgetContainer() {
    // Children outlive us only when their owner forgot to remove them; make
    // sure they no longer point back here.
    for (Widget* child : mWidgets) {
        // With mParent null, the child's own destructor no longer tries to remove itself from this
        // container.
        if (child->mParent == this)
            child->mParent = nullptr;
    }
}

TRect<int> WidgetContainer::GetRect() { return TRect<int>(mX, mY, mWidth, mHeight); }

// Both rectangles are in their own parent's coordinates, so the answer is meaningful for siblings.
bool WidgetContainer::Intersects(WidgetContainer* other) { return GetRect().Intersects(other->GetRect()); }

// ---------------------------------------------------------------------------
// The child list

WidgetList::iterator WidgetContainer::FindWidget(Widget* widget) {
    return std::find(mWidgets.begin(), mWidgets.end(), widget);
}

bool WidgetContainer::HasWidget(Widget* widget) { return FindWidget(widget) != mWidgets.end(); }

// The start position only decides the place among children of equal z-order; the sorting itself
// always holds. With z-orders 0, 1, 1, 2 and a new 1, starting at the end puts it after the second
// 1, and starting at the beginning puts it before the first.
void WidgetContainer::InsertWidgetHelper(WidgetList::iterator start, Widget* widget) {
    const int z = widget->mZOrder;
    // Puts the widget after the nearest child before `from` whose z-order is
    // not above its own, or at the very front when there is none.
    auto insertWalkingBack = [&](WidgetList::iterator from) {
        while (from != mWidgets.begin()) {
            --from;
            if ((*from)->mZOrder <= z) {
                mWidgets.insert(std::next(from), widget);
                return;
            }
        }
        mWidgets.push_front(widget);
    };

    WidgetList::iterator position = start;
    while (position != mWidgets.end() && (*position)->mZOrder < z)
        ++position;
    if (position == mWidgets.end()) {
        insertWalkingBack(mWidgets.end());
    } else if (position == mWidgets.begin() || (*position)->mZOrder == z) {
        mWidgets.insert(position, widget);
    } else {
        // The start may lie too far forward. With 0, 2, 2 and a new 1 started at the last 2,
        // walking back passes the other 2 and inserts after the 0.
        insertWalkingBack(position);
    }
}

void WidgetContainer::UnlinkWidget(WidgetList::iterator position) {
    // Erasing the child being updated would leave the cursor dangling, so it moves to the next
    // one. With A, B, C and B removing itself, the cursor lands on C, and the flag stops
    // UpdateChildren from stepping past it.
    if (position == mIterationCursor) {
        mIterationCursor = mWidgets.erase(position);
        mIterationDisturbed = true;
    } else {
        mWidgets.erase(position);
    }
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (widget == nullptr || HasWidget(widget))
        return;
    // A widget lives in one list only; moving it keeps the old parent from
    // holding a pointer it no longer owns.
    if (widget->mParent != nullptr)
        widget->mParent->RemoveWidget(widget);
    // Starting from the end places the newcomer in front of siblings with the same z-order.
    InsertWidgetHelper(mWidgets.end(), widget);
    widget->mParent = this;
    // Parent and manager are set before the hook runs, so AddedToManager can rely on both.
    widget->mWidgetManager = mWidgetManager;
    if (mWidgetManager != nullptr) {
        widget->AddedToManager(mWidgetManager);
        mWidgetManager->RehupMouse();
    }
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    if (widget == nullptr || !HasWidget(widget))
        return;
    // Must come before mParent is cleared, because the helper climbs through mParent to tell the
    // containers above. The widget is not deleted; that stays with the caller.
    widget->WidgetRemovedHelper();
    widget->mParent = nullptr;
    // Looked up again: the hooks run while leaving may have changed the list.
    WidgetList::iterator position = FindWidget(widget);
    if (position != mWidgets.end())
        UnlinkWidget(position);
}

void WidgetContainer::RemoveAllWidgets(bool deleteWidgets, bool recursive) {
    // Takes the first child afresh each time, since removal hooks may change the list.
    while (!mWidgets.empty()) {
        Widget* child = mWidgets.front();
        RemoveWidget(child);
        // Empties the child's subtree before the child itself may be deleted. With deleteWidgets
        // but not recursive, grandchildren survive and lose their parent pointer.
        if (recursive)
            child->RemoveAllWidgets(deleteWidgets, true);
        if (deleteWidgets)
            delete child;
    }
}

template <typename ChooseStart>
void WidgetContainer::ReorderWidget(Widget* widget, ChooseStart chooseStart) {
    WidgetList::iterator position = FindWidget(widget);
    if (position == mWidgets.end())
        return;
    UnlinkWidget(position);
    // The start is chosen after unlinking, because an iterator taken earlier might point at the
    // erased entry. A reference widget that is not found, or is the moved widget itself, yields
    // the end, which means in front of its equals.
    InsertWidgetHelper(chooseStart(), widget);
    widget->OrderInManagerChanged();
}

// Goes no further than the front of its own z-order; children with a higher one stay above.
void WidgetContainer::BringToFront(Widget* widget) {
    ReorderWidget(widget, [this] { return mWidgets.end(); });
}

void WidgetContainer::BringToBack(Widget* widget) {
    ReorderWidget(widget, [this] { return mWidgets.begin(); });
}

void WidgetContainer::PutBehind(Widget* widget, Widget* ref) {
    ReorderWidget(widget, [this, ref] { return FindWidget(ref); });
}

void WidgetContainer::PutInfront(Widget* widget, Widget* ref) {
    ReorderWidget(widget, [this, ref] {
        WidgetList::iterator position = FindWidget(ref);
        // Stepping past the end is undefined, hence the test for a missing reference.
        return position == mWidgets.end() ? position : std::next(position);
    });
}

// Walks in drawing order, parent before children, and the first of the two it meets is the lower
// one. The found flag is needed because false alone could mean either that b came first or that
// neither is here.
bool WidgetContainer::IsBelowHelper(Widget* a, Widget* b, bool* found) {
    for (Widget* child : mWidgets) {
        if (child == a || child == b) {
            *found = true;
            return child == a;
        }
        bool below = static_cast<WidgetContainer*>(child)->IsBelowHelper(a, b, found);
        if (*found)
            return below;
    }
    return false;
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
    bool found = false;
    return IsBelowHelper(a, b, &found);
}

// Adds up positions to the topmost container: a child at (5, 5) in a root at (10, 20) gives (15,
// 25).
TPoint<int> WidgetContainer::GetAbsPos() {
    if (mParent == nullptr)
        return TPoint<int>(mX, mY);
    TPoint<int> parentPos = mParent->GetAbsPos();
    return TPoint<int>(parentPos.mX + mX, parentPos.mY + mY);
}

// ---------------------------------------------------------------------------
// Defaults that the manager or widgets override

void WidgetContainer::DisableWidget(Widget*) {}
void WidgetContainer::SetFocus(Widget*) {}
void WidgetContainer::ForgetLeavingWidget(Widget*) {}
void WidgetContainer::MarkAllDirty() {}
void WidgetContainer::MarkDirty() {}
void WidgetContainer::MarkDirtyFull() {}
void WidgetContainer::MarkDirtyFull(WidgetContainer*) {}
void WidgetContainer::MarkDirty(WidgetContainer*) {}
void WidgetContainer::Update() { ++mUpdateCount; }
void WidgetContainer::UpdateF(float) {}
void WidgetContainer::Draw(Graphics*) {}
void WidgetContainer::SysColorChanged() {}

// An override must call this version, or the widgets below it never learn of the manager.
void WidgetContainer::AddedToManager(WidgetManager* manager) {
    WidgetList children = mWidgets;
    for (Widget* child : children) {
        child->mWidgetManager = manager;
        child->AddedToManager(manager);
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    WidgetList children = mWidgets;
    for (Widget* child : children) {
        // The manager lets go of the child before the child's hook runs, and the child's pointer
        // is cleared last.
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->mWidgetManager = nullptr;
    }
}

void WidgetContainer::SysColorChangedAll() {
    SysColorChanged();
    for (Widget* child : mWidgets)
        child->SysColorChangedAll();
}

void WidgetContainer::InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    for (Widget* child : mWidgets)
        child->InterfaceOrientationChanged(orientation);
}

void WidgetContainer::ForwardKeyboard(void (WidgetContainer::*notification)(TRect<int>&), TRect<int>& keyboardRect) {
    // Calls through a member pointer still dispatch virtually, so a child's override runs. All
    // children get the same rectangle object, untranslated, and a change made by one is seen by
    // the next.
    for (Widget* child : mWidgets)
        (child->*notification)(keyboardRect);
}

void WidgetContainer::KeyboardWillShow(TRect<int>& keyboardRect) {
    ForwardKeyboard(&WidgetContainer::KeyboardWillShow, keyboardRect);
}

void WidgetContainer::KeyboardDidShow(TRect<int>& keyboardRect) {
    ForwardKeyboard(&WidgetContainer::KeyboardDidShow, keyboardRect);
}

void WidgetContainer::KeyboardWillHide(TRect<int>& keyboardRect) {
    ForwardKeyboard(&WidgetContainer::KeyboardWillHide, keyboardRect);
}

void WidgetContainer::KeyboardDidHide(TRect<int>& keyboardRect) {
    ForwardKeyboard(&WidgetContainer::KeyboardDidHide, keyboardRect);
}

// ---------------------------------------------------------------------------
// Traversals

void WidgetContainer::UpdateChildren(ModalFlags* flags, bool fractional, float frac) {
    // The cursor is a member so that UnlinkWidget can move it. A nested walk of this list leaves
    // it at the end, which also finishes the outer walk.
    mIterationCursor = mWidgets.begin();
    while (mIterationCursor != mWidgets.end()) {
        mIterationDisturbed = false;
        Widget* child = *mIterationCursor;
        // Marked before the visit, so the modal base itself already counts as reached.
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            flags->mReachedModalBase = true;
        if (fractional)
            child->UpdateFAll(flags, frac);
        else
            child->UpdateAll(flags);
        // A removal or reorder of the visited child has already moved the cursor on.
        if (!mIterationDisturbed)
            ++mIterationCursor;
    }
    // Tells a traversal of this list that is still running further up the
    // stack (the update was restarted from inside it) that its cursor moved.
    mIterationDisturbed = true;
}

void WidgetContainer::UpdateAll(ModalFlags* flags) {
    ModalFlagsRestorer restorer(flags);
    flags->Modify(mFlagsMod);
    if (flags->GetFlags() & WIDGET_FLAG_MARK_DIRTY)
        MarkDirty();
    // Without a manager there is no frame count to compare with, so neither Update nor the
    // children run.
    if (mWidgetManager == nullptr)
        return;
    // Update runs at most once per manager frame, even when a reorder makes
    // the traversal meet this widget again.
    if ((flags->GetFlags() & WIDGET_FLAG_UPDATE) && mWidgetManager->mUpdateCount != mLastManagerTick) {
        // Stamped before the call, so an update walk started from inside Update does not enter it
        // again.
        mLastManagerTick = mWidgetManager->mUpdateCount;
        Update();
    }
    UpdateChildren(flags, false, 0.0f);
}

// Unlike UpdateAll this has no once-per-frame guard and needs no manager, so UpdateF runs each
// time the walk arrives with the update flag set.
void WidgetContainer::UpdateFAll(ModalFlags* flags, float frac) {
    ModalFlagsRestorer restorer(flags);
    flags->Modify(mFlagsMod);
    if (flags->GetFlags() & WIDGET_FLAG_UPDATE)
        UpdateF(frac);
    UpdateChildren(flags, true, frac);
}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
    // Overlays waiting at a lower priority go out before this container draws, so they end up
    // beneath it. An equal priority keeps waiting.
    if (mWidgetManager != nullptr && mWidgetManager->mMinDeferredPriority < mPriority)
        mWidgetManager->FlushDeferredOverlayWidgets(mPriority);

    ModalFlagsRestorer restorer(flags);
    flags->Modify(mFlagsMod);
    const int inForce = flags->GetFlags();

    if (mClipping && (inForce & WIDGET_FLAG_CLIP))
        g->ClipRect(0, 0, mWidth, mHeight);

    if (mWidgets.empty()) {
        // Nothing is drawn with g after this, so the state need not be saved as it is below.
        if (inForce & WIDGET_FLAG_DRAW)
            Draw(g);
        return;
    }

    if (inForce & WIDGET_FLAG_DRAW) {
        // Keeps state changes made by Draw from reaching the children.
        g->PushState();
        Draw(g);
        g->PopState();
    }
    // No movable cursor protects this walk, so drawing code must not remove or reorder children of
    // this container.
    for (Widget* child : mWidgets) {
        // Hides the whole subtree. The update walk has no such test, so invisible widgets go on
        // updating.
        if (!child->mVisible)
            continue;
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            flags->mReachedModalBase = true;
        // A fresh copy per child keeps one child's translation from adding to the next one's.
        Graphics childGraphics(*g);
        childGraphics.Translate(child->mX, child->mY);
        child->DrawAll(flags, &childGraphics);
    }
}

// ---------------------------------------------------------------------------
// Hit test

Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX, int* localY) {
    bool belowModalBase = false;
    const int ownFlags = mFlagsMod.Apply(flags);
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* child = *it;
        int childFlags = child->mFlagsMod.Apply(ownFlags);
        // Only siblings behind the modal base get here with the flag set, and it is set only when
        // a manager exists.
        if (belowModalBase)
            childFlags = mWidgetManager->mBelowModalFlagsMod.Apply(childFlags);

        if ((childFlags & WIDGET_FLAG_HIT_TEST) && child->mVisible) {
            bool childFound = false;
            // Descendants are tried before the child and without checking its rectangle, so those
            // that stick out of it can still be hit, as can those inside an untouchable child.
            Widget* inside =
                child->GetWidgetAtHelper(x - child->mX, y - child->mY, childFlags, &childFound, localX, localY);
            // A subtree that reports the point as found ends the search even if it names no
            // widget.
            if (inside != nullptr || childFound) {
                *found = true;
                return inside;
            }
            if (child->mTouchable && child->GetInsetRect().Contains(x, y) &&
                child->IsPointVisible(x - child->mX, y - child->mY)) {
                *found = true;
                // Filled in by the container that directly holds the hit widget, so the result is
                // local to that widget; at x 50, a child at 30 gives 20.
                if (localX != nullptr)
                    *localX = x - child->mX;
                if (localY != nullptr)
                    *localY = y - child->mY;
                return child;
            }
        }

        // Checked after the child's own test, so the modal base keeps its normal flags and only
        // what lies behind it is restricted.
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            belowModalBase = true;
    }
    *found = false;
    // The container never returns itself; a caller that wants it as a fallback must supply it, as
    // FindTapTarget does with the client.
    return nullptr;
}

} // namespace Nuzo
