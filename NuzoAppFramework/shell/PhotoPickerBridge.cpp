/*
 * Passes the picker's C callbacks on to the single PhotoPickerManager.
 */
#include "NuzoAppFramework/shell/PhotoPickerBridge.h"

using Nuzo::PhotoPickerManager;

extern "C" {

void NuzoAppBridge_ImagePickerControllerDidCancel() { PhotoPickerManager::GetManager()->SelectionCancelled(); }

void NuzoAppBridge_DidFinishPickingImage(const Nuzo::PickedPhoto* image, const void*) {
    // Without an image the manager is not called, so its listener hears nothing.
    if (image) PhotoPickerManager::GetManager()->SelectionDone(*image);
}

} // extern "C"
