#pragma once
// The application's side of interface transactions, for tests: screens in
// fixed slots, a count of open transaction timers that locks the
// orientation while any is open, and the end of the transaction on every
// screen when the count returns to 0. A close without an open timer fails
// the running test. The screens join its own widget manager, or the one of
// a real application object when given.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/InterfaceTransactionHost.h"
#include "source/interface/InterfaceWidget.h"

namespace ZrTest {

class FakeInterfaceApp : public Nuzo::InterfaceTransactionHost {
public:
    explicit FakeInterfaceApp(Nuzo::WidgetManager* tree = nullptr) : mTree(tree != nullptr ? tree : &mManager) {
        mManager.Resize(320, 480);
    }
    ~FakeInterfaceApp() { mManager.RemoveAllWidgets(); }
    FakeInterfaceApp(const FakeInterfaceApp&) = delete;
    FakeInterfaceApp& operator=(const FakeInterfaceApp&) = delete;

    void AddScreen(Nuzo::InterfaceWidget* screen) { mScreens.push_back(screen); }

    // Begins the transaction to the state on every screen, one visibility
    // per screen slot; ends it at once when no screen holds it open.
    void GotoInterfaceState(int state, const std::vector<int>& visibility) {
        mState = state;
        for (std::size_t slot = 0; slot < mScreens.size(); ++slot)
            mScreens[slot]->InterfaceTransactionBegin(state, visibility.at(slot), mLandscape ? 1 : 0);
        if (mOpenCount == 0)
            EndTransaction();
    }

    void InterfaceTransactionUp(Nuzo::InterfaceWidget*) override {
        ++mUps;
        if (++mOpenCount == 1)
            mOrientationLocked = true;
    }

    void InterfaceTransactionDown(Nuzo::InterfaceWidget*) override {
        ++mDowns;
        if (mOpenCount == 0) {
            ADD_FAILURE() << "a transaction timer closed that was never opened";
            return;
        }
        if (--mOpenCount == 0) {
            mOrientationLocked = false;
            EndTransaction();
        }
    }

    Nuzo::WidgetManager* GetWidgetManager() override { return mTree; }

    bool OrientationIsLandscape(Nuzo::UI_ORIENTATION orientation) override {
        return orientation == Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT ||
               orientation == Nuzo::UI_ORIENTATION_LANDSCAPE_RIGHT;
    }

    // Update steps of the whole tree, as the application's main loop runs them.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            mTree->UpdateFrame();
    }

    Nuzo::WidgetManager mManager{nullptr};
    Nuzo::WidgetManager* mTree;
    std::vector<Nuzo::InterfaceWidget*> mScreens;
    int mState = 0;
    bool mLandscape = false;
    int mOpenCount = 0;
    int mUps = 0;
    int mDowns = 0;
    int mTransactionsEnded = 0;
    bool mOrientationLocked = false;
    // Runs after each end, as the application goes on to its next state.
    std::function<void()> mOnTransactionEnd;

private:
    void EndTransaction() {
        ++mTransactionsEnded;
        for (Nuzo::InterfaceWidget* screen : mScreens)
            screen->InterfaceTransactionEnd(mState);
        if (mOnTransactionEnd)
            mOnTransactionEnd();
    }
};

} // namespace ZrTest
