/*
 * Prints a diagnostic for any nonzero status; zero passes silently.
 */
#include "NuzoAppFramework/audio/StatusCheckedCall.h"

#include "Common/Diagnostics.h"

#include <cstring>

namespace Nuzo {

OSStatus StatusCheckedCall(OSStatus status, const char* text)
{
    if (status != 0) {
        char code[4];
        std::memcpy(code, &status, sizeof code);
        // The .4 precision is needed because code has no terminator.
        NuzoCommon::PrintDiagnostic("%s error %ld (%.4s)\n", text, long(status), code);
    }
    return status;
}

} // namespace Nuzo
