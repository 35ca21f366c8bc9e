#pragma once
// Slot 4 while a game runs. The game board is a plain widget, so this screen
// carries it through the interface-state machine: the board is its one child,
// covers the whole screen, and hears of every state change as a board does.
// The board slides in when the effect overlay's portal has opened onto it,
// slides out and pauses while another screen lies
// on top of it, and comes back and resumes when that screen goes, or when
// the board shows again after the menu.
// The screen owns the board and deletes it with itself.

#include "source/interface/InterfaceWidget.h"

#include <memory>

namespace Nuzo {

class Board;

class ZorORAreBoardScreen : public InterfaceWidget {
public:
    ZorORAreBoardScreen(InterfaceTransactionHost* app, std::unique_ptr<Board> board);
    ~ZorORAreBoardScreen() override;

    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    Board* GetBoard() const { return mBoard.get(); }

private:
    std::unique_ptr<Board> mBoard;
    // Paused as another screen came on top, and not yet resumed: the board
    // may be hidden altogether before it shows again.
    bool mPausedAway = false;
};

} // namespace Nuzo
