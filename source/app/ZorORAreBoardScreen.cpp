#include "source/app/ZorORAreBoardScreen.h"

#include "source/app/InterfaceStateTables.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"
#include "source/board/BoardServices.h"

#include <algorithm>

namespace Nuzo {

ZorORAreBoardScreen::ZorORAreBoardScreen(InterfaceTransactionHost* app, std::unique_ptr<Board> board)
    : InterfaceWidget(app), mBoard(std::move(board)) {
    // Invisible until its state shows it and it slides in.
    mBoard->SetVisible(false);
    AddWidget(mBoard.get());
}

ZorORAreBoardScreen::~ZorORAreBoardScreen() {
    mBoard->Host().ListenToCoinStore(mBoard.get(), false);
    RemoveWidget(mBoard.get());
}

void ZorORAreBoardScreen::InterfaceTransactionBegin(int state, int visible, int landscape) {
    if (visible != INTERFACE_SHOWN) mBoard->Host().ListenToCoinStore(mBoard.get(), false);
    if (visible == INTERFACE_SHOWN && (mInterfaceVisible == INTERFACE_SHOWN_INACTIVE || mPausedAway)) {
        // Back from under another screen, or from the menu after SAVE AND
        // QUIT (a game kept in memory comes back on the same board).
        mBoard->Show();
        mBoard->Unpause(true);
        mPausedAway = false;
    } else if (visible == INTERFACE_SHOWN_INACTIVE && mInterfaceVisible == INTERFACE_SHOWN) {
        // Another screen comes on top: the board slides away and waits.
        mBoard->Hide();
        mBoard->Pause(true, false);
        mPausedAway = true;
    }
    InterfaceWidget::InterfaceTransactionBegin(state, visible, landscape);
}

void ZorORAreBoardScreen::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // The board hears the coin store only while it is the active screen.
    if (mInterfaceVisible == INTERFACE_SHOWN) mBoard->Host().ListenToCoinStore(mBoard.get(), true);
}

void ZorORAreBoardScreen::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    // The screen keeps its sides and turns them with the interface.
    const int longSide = std::max(mWidth, mHeight);
    const int shortSide = std::min(mWidth, mHeight);
    const TRect<int> screen = landscape != 0 ? TRect<int>(0, 0, longSide, shortSide)
                                             : TRect<int>(0, 0, shortSide, longSide);
    Resize(screen);
    mBoard->Resize(screen);
    mBoard->LayOutGrid(screen.mWidth, screen.mHeight, landscape != 0);
}

void ZorORAreBoardScreen::TransitionInToState(int state, int visible, int landscape) {
    // The state being left is still the screen's own until the transaction
    // begins; coming from the board, the hub or the boost menu, the portal
    // opens over the backdrop as it was.
    const int left = mInterfaceState;
    const bool grab = WidgetIsInForState(ZorORAre::SLOT_BOARD, left) || WidgetIsInForState(ZorORAre::SLOT_HUB, left) ||
                      WidgetIsInForState(ZorORAre::SLOT_BOOST_MENU, left);
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    // The board waits invisible for the effect overlay's portal, which
    // shows it when it ends.
    mBoard->SetVisible(false);
    if (!mBoard->Host().DoPortal(grab)) mBoard->Show();
}

void ZorORAreBoardScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mBoard->SetVisible(false);
}

} // namespace Nuzo
