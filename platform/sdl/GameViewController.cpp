/*
 * Turns a device orientation into an interface rotation if the bridge agrees, then reports the old
 * and new orientations through the callback.
 */
#include "platform/sdl/GameViewController.h"

#include "NuzoAppFramework/app/Bridge.h"

namespace Nuzo {

bool GameViewController::ShouldAutorotateToInterfaceOrientation(int orientation) {
    return NuzoAppBridge_ShouldAutorotateToInterfaceOrientation(static_cast<UI_ORIENTATION>(orientation));
}

void GameViewController::DidRotateFromInterfaceOrientation(int from) {
    if (mDidRotate) mDidRotate(from, mToOrientation);
}

bool GameViewController::DeviceOrientationChanged(int orientation) {
    if (orientation < UI_ORIENTATION_PORTRAIT || orientation > UI_ORIENTATION_LANDSCAPE_RIGHT) return false;
    if (orientation == mInterfaceOrientation || !ShouldAutorotateToInterfaceOrientation(orientation)) return false;
    // The target is stored first because DidRotateFromInterfaceOrientation passes it on as the new
    // orientation; a callback then finds the interface orientation already updated.
    WillRotateToInterfaceOrientation(orientation);
    int from = mInterfaceOrientation;
    mInterfaceOrientation = orientation;
    DidRotateFromInterfaceOrientation(from);
    return true;
}

} // namespace Nuzo
