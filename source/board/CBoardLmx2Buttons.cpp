// The classic board's buttons: MENU (id 0) and HINT (id 1) as small pod
// buttons, and the round pause button (id 3) in action mode; the board
// hears all three.

#include "source/board/CBoardLmx2.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/interface/PodRoundButtons.h"
#include "source/interface/PodSizedButtons.h"

#include <functional>

namespace Nuzo {

void CBoardLmx2::CreateButtons() {
    mMenuButton = new PodSmallButton(0, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 1, L"MENU", this);
    mHintButton = new PodSmallButton(1, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 3, L"HINT", this);
    AddWidget(mMenuButton);
    AddWidget(mHintButton);
    if (mTimedMode) {
        mPauseButton = new PodPauseButton(3, this);
        AddWidget(mPauseButton);
    }
}

void CBoardLmx2::DeleteButtons() {
    // Raw: the board's tree children, declared in Board.h for both boards;
    // they were taken out of the tree before this.
    for (InterfaceButton*& button : {std::ref(mMenuButton), std::ref(mHintButton), std::ref(mPauseButton)}) {
        delete button;
        button = nullptr;
    }
}

void CBoardLmx2::SetButtonsVisible(bool visible) {
    for (InterfaceButton* button : {mMenuButton, mHintButton, mPauseButton})
        if (button)
            button->SetVisible(visible);
}

} // namespace Nuzo
