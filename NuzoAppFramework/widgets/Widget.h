#pragma once
// The base of every screen, control and overlay: a widget container with a
// rectangle and a visual state (visible, touchable, disabled, focus, pressed,
// hovered), a colour table, touch insets, tab neighbours and the input, focus
// and drawing hooks that the widget manager drives and derived widgets
// override. Coordinates are integers in the parent's coordinates.
//
// Sections of Widget.cpp: construction and colours; state changes (visible,
// disabled, resize); mouse and touch defaults; overlays and removal.
// Layout lives in WidgetLayout.cpp, the text helpers in WidgetText.cpp.

#include <string>
#include <vector>

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/widgets/Insets.h"
#include "NuzoAppFramework/widgets/KeyCode.h"
#include "NuzoAppFramework/widgets/WidgetContainer.h"

namespace Nuzo {

class Image;

// The touch point of a finger that is not down.
inline constexpr TPoint<int> NO_TOUCH_MOUSE_POS(-1, -1);

class Widget : public WidgetContainer {
public:
    Widget();
    // Takes the widget out of its parent when the owner forgot to, so no
    // container or manager keeps a pointer to a freed widget.
    ~Widget() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;

    virtual void OrderInManagerChanged();
    virtual void SetVisible(bool visible);
    virtual void SetColors(int (*colors)[3], int count);
    virtual void SetColors(int (*colors)[4], int count);
    virtual void SetColor(int index, const Color& color);
    virtual const Color& GetColor(int index);
    virtual Color GetColor(int index, const Color& defaultColor);
    virtual void SetDisabled(bool disabled);
    virtual void ShowFinger(bool on);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Resize(const TRect<int>& rect);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics* g);
    virtual void DrawOverlay(Graphics* g, int priority);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(wchar_t c);
    virtual void KeyDown(KeyCode key);
    virtual void KeyUp(KeyCode key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    // The click count picks the button: 3 is button 2 with one click, a
    // negative count is button 1 with |count| clicks, anything else button 0.
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseDown(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y, int button, int clicks);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    virtual void TouchBegan(_Touch* touch);
    virtual void TouchMoved(_Touch* touch);
    virtual void TouchEnded(_Touch* touch);
    virtual void TouchesCanceled();
    // Local coordinates; a widget returns false where touches should fall
    // through to what lies below it.
    virtual bool IsPointVisible(int x, int y);
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::wstring& text);
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::wstring& text, Color main, Color shadow,
                                         const TPoint<int>& shadowOffset);
    virtual int WriteString(Graphics* g, const std::wstring& text, int x, int y, int width, int justification,
                            bool drawString, int offset, int length);
    // Word-wrapped text in the rectangle, in the widget's colour-code setting;
    // the result is the graphics' own.
    virtual int WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::wstring& text, int lineSpacing,
                                 int justification);
    virtual int GetWordWrappedHeight(Graphics* g, int width, const std::wstring& text, int lineSpacing);
    virtual int GetNumDigits(int value);
    virtual void WriteNumberFromStrip(Graphics* g, int value, int x, int y, Image* strip, int spacing);
    // Parent coordinates, right and bottom edges outside.
    virtual bool Contains(int x, int y);
    // The rectangle in which a touch counts, shrunk by the touch insets.
    virtual TRect<int> GetInsetRect();

    // Asks the manager to call DrawOverlay(g, priority) later in this frame.
    void DeferOverlay(int priority);
    // Places the widget relative to another; see WidgetLayout.cpp.
    void Layout(int flags, Widget* relative, int x, int y, int width, int height);
    // Takes this subtree out of the bookkeeping of the manager and of every
    // container above it as it leaves, so none keeps a pointer into it.
    void WidgetRemovedHelper();

    // Every text helper hands this to the drawing context for its one call.
    static bool mWriteColoredString;

    bool mVisible = true;
    bool mTouchable = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    std::vector<Color> mColors;
    Insets mTouchInsets;
    bool mShowsFinger = false;
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;
};

// Layout bits, applied in ascending order.
enum LayoutFlag {
    LAY_SameWidth = 0x1,
    LAY_SameHeight = 0x2,
    LAY_SetLeft = 0x10,
    LAY_SetTop = 0x20,
    LAY_SetWidth = 0x40,
    LAY_SetHeight = 0x80,
    LAY_Above = 0x100,
    LAY_Below = 0x200,
    LAY_Right = 0x400,
    LAY_Left = 0x800,
    LAY_SameLeft = 0x1000,
    LAY_SameRight = 0x2000,
    LAY_SameTop = 0x4000,
    LAY_SameBottom = 0x8000,
    LAY_GrowToRight = 0x10000,
    LAY_GrowToLeft = 0x20000,
    LAY_GrowToTop = 0x40000,
    LAY_GrowToBottom = 0x80000,
    LAY_HCenter = 0x100000,
    LAY_VCenter = 0x200000,
};

} // namespace Nuzo
