#pragma once
// Whether the native text field is editing. The autorotation query refuses
// every rotation while it is; the text-entry bridge sets it.

namespace Nuzo {

bool IsNativeTextEntryActive();
void SetNativeTextEntryActive(bool active);

} // namespace Nuzo
