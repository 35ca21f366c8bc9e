#pragma once
// The entry points through which the window shell's text-field callbacks
// reach the text-entry manager.

extern "C" {

void NuzoAppBridge_EditingEnded();
bool NuzoAppBridge_ShouldChangeCharacters(int location, int length, const wchar_t* replacement);
bool NuzoAppBridge_EditShouldClear();

} // extern "C"
