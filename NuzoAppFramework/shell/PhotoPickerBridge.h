#pragma once
// The entry points of the photo picker's callbacks.

#include "NuzoAppFramework/shell/PhotoPickerManager.h"

extern "C" {

void NuzoAppBridge_ImagePickerControllerDidCancel();
// editingInfo is the platform's editing information, unused here.
void NuzoAppBridge_DidFinishPickingImage(const Nuzo::PickedPhoto* image, const void* editingInfo);

} // extern "C"
