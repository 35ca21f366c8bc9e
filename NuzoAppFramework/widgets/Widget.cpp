/*
 * Gives a widget its default behaviour: setters for visibility, disabling and the rectangle that
 * stop early when nothing changes and otherwise inform the manager, and input hooks that mostly do
 * nothing until overridden. A touch passes from the touch hook to the three-argument mouse hook
 * and on to the four-argument one, so a derived widget can step in at whichever level suits it.
 * mWidgetManager is null while the widget is outside a managed tree, and the setters then just
 * store their state. Leaving a tree runs through WidgetRemovedHelper, which needs the parent and
 * manager pointers still set.
 */
#include "NuzoAppFramework/widgets/Widget.h"

#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

bool Widget::mWriteColoredString = true;

// ---------------------------------------------------------------------------
// Construction and colours

Widget::Widget() = default;

Widget::~Widget() {
    // Derived parts are already destroyed here, so the removal hooks run in Widget's own versions.
    // A widget whose RemovedFromManager override matters has to be removed before it is deleted.
    if (mParent != nullptr)
        mParent->RemoveWidget(this);
}

void Widget::SetColors(int (*colors)[3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2]));
}

void Widget::SetColors(int (*colors)[4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0)
        return;
    // Setting index 5 in a table of two colours grows it to six and leaves entries 2 to 4 as
    // default colours.
    if (static_cast<size_t>(index) >= mColors.size())
        mColors.resize(static_cast<size_t>(index) + 1, Color());
    mColors[static_cast<size_t>(index)] = color;
}

const Color& Widget::GetColor(int index) {
    // Static because the result is a reference and must outlive the call. A reference into
    // mColors, by contrast, lasts only until the table is next resized or cleared.
    static const Color kMissingColor;
    if (index < 0 || static_cast<size_t>(index) >= mColors.size())
        return kMissingColor;
    return mColors[static_cast<size_t>(index)];
}

Color Widget::GetColor(int index, const Color& defaultColor) {
    if (index < 0 || static_cast<size_t>(index) >= mColors.size())
        return defaultColor;
    return mColors[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------
// State changes

void Widget::AddedToManager(WidgetManager* manager) { WidgetContainer::AddedToManager(manager); }

void Widget::RemovedFromManager(WidgetManager* manager) { WidgetContainer::RemovedFromManager(manager); }

void Widget::Update() { WidgetContainer::Update(); }

void Widget::OrderInManagerChanged() {}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible)
        return;
    mVisible = visible;
    // The hit test skips invisible widgets, so this change can alter which widget lies under the
    // finger.
    if (mWidgetManager != nullptr)
        mWidgetManager->RehupMouse();
}

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled)
        return;
    // Stored before the manager is called, so whatever it calls back sees the new state.
    mDisabled = disabled;
    if (mWidgetManager == nullptr)
        return;
    if (disabled) {
        mWidgetManager->DisableWidget(this);
    } else if (Contains(mWidgetManager->mLastTouchX, mWidgetManager->mLastTouchY)) {
        mWidgetManager->MousePosition(mWidgetManager->mLastTouchX, mWidgetManager->mLastTouchY);
    }
}

void Widget::ShowFinger(bool) {}

void Widget::Resize(int x, int y, int width, int height) {
    if (mX == x && mY == y && mWidth == width && mHeight == height)
        return;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    if (mWidgetManager != nullptr)
        mWidgetManager->RehupMouse();
}

// This and Move end in the virtual four-integer Resize, so overriding that one catches them too.
void Widget::Resize(const TRect<int>& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Move(int x, int y) { Resize(x, y, mWidth, mHeight); }

bool Widget::WantsFocus() { return mWantsFocus; }

// An override that does not call this leaves mHasFocus unset.
void Widget::GotFocus() { mHasFocus = true; }

void Widget::LostFocus() { mHasFocus = false; }

bool Widget::Contains(int x, int y) { return GetRect().Contains(x, y); }

// The right edge moves in by its own inset: at x 10, width 100, with 5 left and 15 right, the
// result starts at 15 and is 80 wide.
TRect<int> Widget::GetInsetRect() {
    return TRect<int>(mX + mTouchInsets.mLeft, mY + mTouchInsets.mTop,
                      mWidth - mTouchInsets.mLeft - mTouchInsets.mRight,
                      mHeight - mTouchInsets.mTop - mTouchInsets.mBottom);
}

bool Widget::IsPointVisible(int, int) { return true; }

// ---------------------------------------------------------------------------
// Keys, mouse and touch defaults

void Widget::KeyChar(wchar_t) {}

void Widget::KeyDown(KeyCode key) {
    if (key != KEYCODE_TAB || mWidgetManager == nullptr)
        return;
    // Tab order comes from these links alone, not from the child list; a null link leaves the
    // focus where it is.
    Widget* target = mWidgetManager->mKeyDown[KEYCODE_SHIFT] ? mTabPrev : mTabNext;
    if (target != nullptr)
        mWidgetManager->SetFocus(target);
}

void Widget::KeyUp(KeyCode) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

namespace {

struct MouseButtonClicks {
    int button;
    int clicks;
};

// A count of 2 gives button 0 with two clicks and -2 gives button 1 with two. Since 3 is taken,
// three clicks of button 0 cannot be expressed.
MouseButtonClicks ButtonFromClickCount(int clickCount) {
    if (clickCount == 3)
        return {2, 1};
    if (clickCount < 0)
        return {1, -clickCount};
    return {0, clickCount};
}

} // namespace

void Widget::MouseDown(int x, int y, int clickCount) {
    MouseButtonClicks mapped = ButtonFromClickCount(clickCount);
    MouseDown(x, y, mapped.button, mapped.clicks);
}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseUp(int x, int y, int clickCount) {
    MouseButtonClicks mapped = ButtonFromClickCount(clickCount);
    MouseUp(x, y, mapped.button, mapped.clicks);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

// Touch points are floats; widgets see them truncated toward zero.
void Widget::TouchBegan(_Touch* touch) { MouseDown(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY), 1); }

void Widget::TouchMoved(_Touch* touch) { MouseDrag(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY)); }

void Widget::TouchEnded(_Touch* touch) { MouseUp(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY), 1); }

// A cancelled touch sends no MouseUp, so a widget that starts something in MouseDown must undo it
// in an override of this.
void Widget::TouchesCanceled() {}

// ---------------------------------------------------------------------------
// Overlays and removal

void Widget::DrawOverlay(Graphics*) {}

void Widget::DrawOverlay(Graphics* g, int) { DrawOverlay(g); }

void Widget::DeferOverlay(int priority) {
    if (mWidgetManager != nullptr)
        mWidgetManager->DeferOverlay(this, priority);
}

void Widget::WidgetRemovedHelper() {
    if (mWidgetManager == nullptr)
        return;
    // A copy, because leaving the manager calls hooks that may change the list.
    WidgetList children = mWidgets;
    // Children leave first, while the chain of parents above them is still intact. Their
    // RemovedFromManager runs here and again through this widget's own call below, so overrides
    // must tolerate repeats.
    for (Widget* child : children)
        child->WidgetRemovedHelper();
    WidgetManager* manager = mWidgetManager;
    // Whatever points at it lets go first, from its parent up: a scroll area
    // tapping it, then the manager's capture, hover, focus and modal records.
    for (WidgetContainer* above = mParent; above != nullptr && above != manager; above = above->mParent)
        above->ForgetLeavingWidget(this);
    // The loop stops short of the manager, so it is told once, after the containers.
    manager->ForgetLeavingWidget(this);
    // mWidgetManager is cleared only afterwards, so an override can still use it.
    RemovedFromManager(manager);
    mWidgetManager = nullptr;
}

} // namespace Nuzo
