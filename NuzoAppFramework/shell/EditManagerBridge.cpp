/*
 * Plain C functions that pass the text field's callbacks to the single EditManager. They keep no
 * state, so each answer depends on the delegate set at that moment.
 */
#include "NuzoAppFramework/shell/EditManagerBridge.h"

#include "NuzoAppFramework/shell/EditManager.h"

using Nuzo::EditManager;

extern "C" {

void NuzoAppBridge_EditingEnded() { EditManager::GetManager()->EditingEnded(); }

bool NuzoAppBridge_ShouldChangeCharacters(int location, int length, const wchar_t* replacement) {
    return EditManager::GetManager()->ShouldChangeCharacters(location, length, replacement);
}

bool NuzoAppBridge_EditShouldClear() { return EditManager::GetManager()->ShouldClear(); }

} // extern "C"
