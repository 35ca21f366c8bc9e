#include "source/app/ZorORAreOverlayHost.h"

#include "source/app/ZorORAre.h"

namespace Nuzo {

Board* ZorORAreOverlayHost::CurrentBoard() { return mApp.mBoard; }

// Slot 4 holds a stand-in until the first game: only a board has a screen.
InterfaceWidget* ZorORAreOverlayHost::CurrentBoardScreen() {
    return mApp.mBoard ? mApp.mInterfaceWidgets[ZorORAre::SLOT_BOARD] : nullptr;
}

MemoryImage*& ZorORAreOverlayHost::SharedTextImage() { return mApp.mOverlayImage; }

void ZorORAreOverlayHost::PlaySample(int soundId) { mApp.PlaySample(soundId); }

bool ZorORAreOverlayHost::FocusPaused() const { return mApp.FocusPaused(); }

} // namespace Nuzo
