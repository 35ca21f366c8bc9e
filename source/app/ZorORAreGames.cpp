// Starting a game: a fresh board replaces the one in slot 4 and the playing
// state shows it with the effect overlay.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/turbo/CBoardLmx3.h"

namespace Nuzo {

void ZorORAre::NewGame() { DoNewGame(); }

void ZorORAre::DoNewGame() {
    InterfaceWidget*& slot = mInterfaceWidgets[SLOT_BOARD];
    if (slot != nullptr) {
        // The old board may be the one whose touch or update called us: it is
        // freed only after this step.
        if (slot->mParent != nullptr) mWidgetManager->RemoveWidget(slot);
        SafeDeleteWidget(slot);
    }
    Board* board = nullptr;
    if (mGameMode == kModeOneMinute)
        board = mFixedBoardSeed ? new CBoardLmx3(*mTurboServices, *mFixedBoardSeed) : new CBoardLmx3(*mTurboServices);
    else
        board = mFixedBoardSeed ? new CBoardLmx2(*mBoardServices, *mFixedBoardSeed) : new CBoardLmx2(*mBoardServices);
    auto* screen = new ZorORAreBoardScreen(this, board);
    screen->mZOrder = gWidgetZOrder[SLOT_BOARD];
    screen->Resize(0, 0, mWidth, mHeight);
    screen->InitInterfaceState(mCurrentState, 0, mIsLandscape ? 1 : 0);
    slot = screen;
    mBoard = board;
    if (mCurrentState == kStatePlaying) {
        // Entering the current state again starts no transaction, so a new
        // game begun during play brings its board in by itself.
        const int landscape = mIsLandscape ? 1 : 0;
        screen->InterfaceTransactionBegin(kStatePlaying, gInterfaceStateParams[kStatePlaying][SLOT_BOARD], landscape);
        screen->InterfaceTransactionEnd(kStatePlaying);
    }
    GotoInterfaceState(kStatePlaying);
}

void ZorORAre::DoGameOver(bool) {
    if (mGameMode == kModeOneMinute)
        GotoInterfaceState(kStateHubAfterGame);
}

} // namespace Nuzo
