#pragma once
// The base of every full screen of the game (menus, boards, online screens,
// dialogs). Screens are created once and kept; the application moves all of
// them together from one interface state to the next in a transaction:
//
//   Begin on every screen -> screens that animate hold the transaction open
//   with a timer counted in their own update ticks -> when the last timer
//   has run out the application calls End on every screen.
//
// During the transaction a screen and its direct children take no touches.
// A screen going from absent to shown joins the widget tree and is set up
// and transitioned in; one going from shown to absent transitions out and
// leaves the tree only when the transaction ends. A screen shown inactive
// (-1) stays untouchable after the end.
//
// A screen holds at most one open timer count with the application: starting
// a timer while its previous one still runs restarts that timer instead of
// opening a second count, so the application's count always returns to 0.
//
// Sections of InterfaceWidget.cpp: transactions and timers; orientation and
// hooks. The layout helpers live in InterfaceWidgetLayout.cpp.

#include "NuzoAppFramework/widgets/Insets.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class InterfaceTransactionHost;

// How a screen is shown in an interface state: absent, shown and taking
// touches, or shown inactive.
inline constexpr int INTERFACE_ABSENT = 0;
inline constexpr int INTERFACE_SHOWN = 1;
inline constexpr int INTERFACE_SHOWN_INACTIVE = -1;

// Margins of the dialog boxes drawn by the toolkit's screens and dialogs.
inline const Insets DIALOGBOX_EXTERIOR_INSETS(10, 9, 10, 10);
inline const Insets DIALOGBOX_INTERIOR_INSETS(16, 15, 16, 16);
inline const Insets DIALOGBOX_CONTENT_INSETS(28, 21, 28, 22);

class InterfaceWidget : public Widget {
public:
    explicit InterfaceWidget(InterfaceTransactionHost* app);
    ~InterfaceWidget() override;

    // The widget update (count + 1); closes the screen's timer with the
    // application once the count reaches its end.
    void Update() override;
    // The screen and each direct child.
    void SetDisabled(bool disabled) override;
    // Children first; a shown screen lays itself out again for the new
    // orientation through SetupForState.
    void InterfaceOrientationChanged(UI_ORIENTATION orientation) override;

    virtual void InitInterfaceState(int state, int visible, int param);
    virtual void InterfaceTransactionBegin(int state, int visible, int param);
    virtual void InterfaceTransactionEnd(int state);
    virtual void SetupForState(int state, int visible, int param);
    virtual void TransitionInToState(int state, int visible, int param);
    virtual void TransitionOutToState(int state, int visible, int param);
    virtual void ApplicationWillResignActive();
    virtual void ApplicationDidBecomeActive();
    virtual void TouchCheatGesture();
    virtual void TouchServerChangeGesture();

    // Holds the current transaction open for the time, at least one tick.
    void BeginTransactionTimer(float seconds);
    // Ticks since the timer began, up to its length; 0 before any timer.
    int TransactionTick();
    // TransactionTick over the timer's length, 0 to 1; 0 before any timer.
    float TransactionProgress();
    bool TransactionInProgress() const { return mTransactionInProgress; }

    // Layout helpers. r is a cursor: its x and width give the column, its y
    // moves past each widget placed, and its height is left 0.
    static void LayoutWidgetBelow(Widget* w, TRect<int>& r);
    static void LayoutWidgetAbove(Widget* w, TRect<int>& r);
    // The cursor takes the new x and width and moves down by advance.
    static void LayoutWidgetBelowCustomPosition(Widget* w, TRect<int>& r, const int& x, const int& advance,
                                                const int& width, const int& height);
    // w1 takes width1 at the left, w2 the rest; both centred on the taller.
    static void LayoutWidgetsBelow(Widget* w1, int width1, Widget* w2, TRect<int>& r);
    // Two halves of the row, both as tall as the taller.
    static void LayoutWidgetsAbove(Widget* w1, Widget* w2, TRect<int>& r);

    InterfaceTransactionHost* mApp;
    int mInterfaceState = 0;    // the state the screen was last set up for
    int mInterfaceVisible = 0;  // 1 shown and active, -1 shown but inactive, 0 absent
    int mInterfaceParam = 0;    // 1 in landscape, else 0
    int mTransactionStart = 0;  // update count when the timer began
    int mTransactionEnd = 0;    // update count at which it runs out
    bool mTransactionInProgress = false;
    // True from the timer's start until its count went back to the application.
    bool mTransactionTimerOpen = false;
};

} // namespace Nuzo
