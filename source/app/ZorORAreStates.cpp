// The interface-state machine: one number chooses which slots show, and one
// transaction on every screen moves them there together.

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

void ZorORAre::GotoInterfaceState(int state) {
    if (static_cast<unsigned>(state) >= kNumInterfaceStates) {
        QokLogger::Warn(__LINE__, __FUNCTION__, StrFormat("no interface state %d", state));
        return;
    }
    if (state != mCurrentState) {
        const int previous = mCurrentState;
        QokLogger::Log(__LINE__, "GotoInterfaceState", StrFormat("STATE CHANGE : %d->%d", previous, state));
        mCurrentState = state;
        const int param = mIsLandscape ? 1 : 0;
        // A screen that starts a timed transition raises the count from
        // inside its Begin, so the count is read only after the loop.
        for (int slot = 0; slot < kNumScreenSlots; ++slot)
            if (mInterfaceWidgets[slot] != nullptr)
                mInterfaceWidgets[slot]->InterfaceTransactionBegin(state, gInterfaceStateParams[state][slot], param);
        if (mTransactionCount == 0) EndTransactionOnAllScreens();
        ApplyStateFlags(previous, state);
    }
    mWidgetManager->UpdateFrame();
}

void ZorORAre::EndTransactionOnAllScreens() {
    for (InterfaceWidget* screen : mInterfaceWidgets)
        if (screen != nullptr) screen->InterfaceTransactionEnd(mCurrentState);
}

void ZorORAre::ApplyStateFlags(int from, int to) {
    if (gInterfaceStateStatusBar[from] != gInterfaceStateStatusBar[to]) {
        if (gInterfaceStateStatusBar[to]) ShowStatusBar();
        else HideStatusBar();
    }
    if (gInterfaceStateIdleTimer[from] != gInterfaceStateIdleTimer[to])
        SetIdleTimerDisabled(gInterfaceStateIdleTimer[to] == 0);
}

void ZorORAre::InterfaceTransactionUp(InterfaceWidget*) {
    if (++mTransactionCount == 1) LockOrientation(true);
}

void ZorORAre::InterfaceTransactionDown(InterfaceWidget*) {
    if (mTransactionCount == 0) return; // a Down without its Up must not go negative
    if (--mTransactionCount == 0) {
        EndTransactionOnAllScreens();
        LockOrientation(false);
    }
}

} // namespace Nuzo
