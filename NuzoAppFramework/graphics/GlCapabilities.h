#pragma once
// Questions the renderer asks about GL and texture sizes.

namespace Nuzo {

// True when the GL extension string holds name as a whole word: an
// occurrence counts only when it starts the string or follows a space and is
// followed by a space or the end. Empty names and names with a space are
// never supported.
bool IsGLExtensionSupported(char const* name);

// The smallest power of two not below n; 1 for n <= 1.
int GetClosestPowerOf2Above(int n);

} // namespace Nuzo
