#include "source/app/ZorORAreOverlayHost.h"

#include "source/app/ZorORAre.h"

namespace Nuzo {

Board* ZorORAreOverlayHost::CurrentBoard() { return mApp.mBoard; }

// Empty, as mBoard is null, until loading has ended.
InterfaceWidget* ZorORAreOverlayHost::CurrentBoardScreen() { return mApp.mInterfaceWidgets[ZorORAre::SLOT_BOARD]; }

std::unique_ptr<MemoryImage>& ZorORAreOverlayHost::SharedTextImage() { return mApp.mOverlayImage; }

void ZorORAreOverlayHost::PlaySample(int soundId) { mApp.PlaySample(soundId); }

bool ZorORAreOverlayHost::FocusPaused() const { return mApp.FocusPaused(); }

} // namespace Nuzo
