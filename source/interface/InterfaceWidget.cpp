/*
 * Carries a screen through an interface transaction. Begin disables it, runs the setup and
 * transition hooks if it appears or disappears, and stores the new state. A timer started
 * meanwhile raises the application's count; Update lowers it again when the timer runs out, and
 * End then enables the screen or takes it out of the tree. The timer's only clock is mUpdateCount,
 * so it runs out only if the screen keeps being updated.
 */
#include "source/interface/InterfaceWidget.h"

#include <algorithm>
#include <climits>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/InterfaceTransactionHost.h"
#include "source/interface/SecondsToTicks.h"

namespace Nuzo {

InterfaceWidget::InterfaceWidget(InterfaceTransactionHost* app) : mApp(app) {}

InterfaceWidget::~InterfaceWidget() = default;

// ---------------------------------------------------------------------------
// Transactions and timers

void InterfaceWidget::InterfaceTransactionBegin(int state, int visible, int param) {
    mTransactionInProgress = true;
    SetDisabled(true);
    const bool wasShown = mInterfaceVisible != 0;
    const bool isShown = visible != 0;
    // A change between 1 and -1 is shown on both sides: no hook runs, and the difference takes
    // effect in InterfaceTransactionEnd.
    if (!wasShown && isShown) {
        if (mParent == nullptr)
            mApp->GetWidgetManager()->AddWidget(this);
        SetupForState(state, visible, param);
        TransitionInToState(state, visible, param);
    } else if (wasShown && !isShown) {
        TransitionOutToState(state, 0, param);
    }
    // Stored after the hooks, so inside them these members still hold the previous state and the
    // new one comes through the parameters.
    mInterfaceState = state;
    mInterfaceVisible = visible;
    mInterfaceParam = param;
}

void InterfaceWidget::InterfaceTransactionEnd(int) {
    mTransactionInProgress = false;
    if (mInterfaceVisible == 0) {
        if (mParent != nullptr)
            mParent->RemoveWidget(this);
    } else if (mInterfaceVisible != -1) {
        SetDisabled(false);
    }
}

void InterfaceWidget::BeginTransactionTimer(float seconds) {
    // A timer shorter than one tick would end on a count already passed and
    // never report back.
    const int ticks = std::max(1, SecondsToTicks(seconds));
    mTransactionStart = mUpdateCount;
    // Added as long long and capped, because the sum could overflow an int. At count 100 a timer
    // of 25 ticks ends at 125.
    mTransactionEnd = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(mUpdateCount) + ticks));
    if (mTransactionTimerOpen)
        return;
    mTransactionTimerOpen = true;
    mApp->InterfaceTransactionUp(this);
}

void InterfaceWidget::Update() {
    Widget::Update();
    if (mTransactionTimerOpen && mUpdateCount >= mTransactionEnd) {
        // Closed before the call: the application may end the transaction
        // (and start the next one) from inside it.
        mTransactionTimerOpen = false;
        mApp->InterfaceTransactionDown(this);
    }
}

int InterfaceWidget::TransactionTick() {
    const int tick = std::min(mTransactionEnd, mUpdateCount) - mTransactionStart;
    return tick < 1 ? 0 : tick;
}

float InterfaceWidget::TransactionProgress() {
    if (mTransactionEnd == mTransactionStart)
        return 0.0f;
    return static_cast<float>(TransactionTick()) / static_cast<float>(mTransactionEnd - mTransactionStart);
}

void InterfaceWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // The loop runs over a copy, so a child that changes mWidgets from its SetDisabled does not
    // disturb it.
    WidgetList children = mWidgets;
    for (Widget* child : children)
        child->SetDisabled(disabled);
}

// ---------------------------------------------------------------------------
// Orientation and hooks

void InterfaceWidget::InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    Widget::InterfaceOrientationChanged(orientation);
    const int param = mApp->OrientationIsLandscape(orientation) ? 1 : 0;
    // An absent screen only stores the param; it is laid out when a transaction shows it.
    if (mInterfaceVisible != 0)
        SetupForState(mInterfaceState, mInterfaceVisible, param);
    mInterfaceParam = param;
}

// Runs no hook and leaves the tree alone; the next Begin compares its visibility with the one
// given here.
void InterfaceWidget::InitInterfaceState(int state, int visible, int param) {
    mInterfaceState = state;
    mInterfaceVisible = visible;
    mInterfaceParam = param;
}

void InterfaceWidget::SetupForState(int, int, int) { SetVisible(true); }

void InterfaceWidget::TransitionInToState(int, int, int) {}

void InterfaceWidget::TransitionOutToState(int, int, int) {}

void InterfaceWidget::ApplicationWillResignActive() {}

void InterfaceWidget::ApplicationDidBecomeActive() {}

void InterfaceWidget::TouchCheatGesture() {}

void InterfaceWidget::TouchServerChangeGesture() {}

} // namespace Nuzo
