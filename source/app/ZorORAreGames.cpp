// Starting a game (a saved game is offered first), the fresh board that
// replaces the one in slot 4, and the end of a game.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/online/FacebookInterface.h"
#include "source/turbo/CBoardLmx3.h"

namespace Nuzo {

void ZorORAre::NewGame() {
    if (mGameMode != kModeOneMinute && Board::HasSavedGame(mGameMode)) TryConfirmLoad();
    else DoNewGame();
}

std::unique_ptr<Board> ZorORAre::NewBoard() {
    if (mGameMode == kModeOneMinute)
        return mFixedBoardSeed ? std::make_unique<CBoardLmx3>(*mTurboServices, *mFixedBoardSeed)
                               : std::make_unique<CBoardLmx3>(*mTurboServices);
    return mFixedBoardSeed ? std::make_unique<CBoardLmx2>(*mBoardServices, *mFixedBoardSeed)
                           : std::make_unique<CBoardLmx2>(*mBoardServices);
}

void ZorORAre::ListenToBoardBoosts(bool listen) {
    auto* listener = dynamic_cast<BoostListener*>(mBoard);
    if (listener == nullptr || mFacebookInterface == nullptr) return;
    if (listen) mFacebookInterface->addBoostListener(listener);
    else mFacebookInterface->removeBoostListener(listener);
}

void ZorORAre::DoNewGame() {
    InterfaceWidget*& slot = mInterfaceWidgets[SLOT_BOARD];
    ListenToBoardBoosts(false);
    if (slot != nullptr) {
        // The old board may be the one whose touch or update called us: it is
        // freed only after this step.
        if (slot->mParent != nullptr) mWidgetManager->RemoveWidget(slot);
        SafeDeleteWidget(slot);
    }
    std::unique_ptr<Board> owned = NewBoard();
    Board* board = owned.get();
    // A screen slot is a widget-tree hand-over: the slot table frees it.
    auto* screen = new ZorORAreBoardScreen(this, std::move(owned));
    screen->mZOrder = gWidgetZOrder[SLOT_BOARD];
    screen->Resize(0, 0, mWidth, mHeight);
    screen->InitInterfaceState(mCurrentState, 0, mIsLandscape ? 1 : 0);
    slot = screen;
    mBoard = board;
    // A one-minute board hears the coin balance change for its whole life.
    ListenToBoardBoosts(true);
    if (mCurrentState == kStatePlaying) {
        // Entering the current state again starts no transaction, so a new
        // game begun during play brings its board in by itself.
        const int landscape = mIsLandscape ? 1 : 0;
        screen->InterfaceTransactionBegin(kStatePlaying, gInterfaceStateParams[kStatePlaying][SLOT_BOARD], landscape);
        screen->InterfaceTransactionEnd(kStatePlaying);
    }
    GotoInterfaceState(kStatePlaying);
}

void ZorORAre::DoGameOver(bool newHighScore) {
    if (mBoard != nullptr) mBoard->DeleteSavedGame();
    if (mGameMode == kModeOneMinute) {
        GotoLeaderboardOverGame();
        return;
    }
    if (newHighScore && mLastHighScorePos != -1) {
        PlaySample(mLastHighScorePos == 0 ? SOUND_INCREDIBLE : SOUND_EXCELLENT);
        GotoInterfaceState(kStateNameEntry);
    } else {
        PlaySample(SOUND_GAME_OVER);
        GotoInterfaceState(kStateGameOver);
    }
}

} // namespace Nuzo
