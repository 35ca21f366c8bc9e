/*
 * Looks a name up in the GL_EXTENSIONS string and rounds sizes up to a power of two.
 */
#include "NuzoAppFramework/graphics/GlCapabilities.h"

#include <cstring>

#include "NuzoAppFramework/graphics/GlCalls.h"

namespace Nuzo {

bool IsGLExtensionSupported(char const* name) {
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const char* extensions = reinterpret_cast<const char*>(Gl().GetString(GL_EXTENSIONS));
    if (extensions == nullptr)
        return false;
    const size_t length = std::strlen(name);
    const char* searchFrom = extensions;
    while (const char* found = std::strstr(searchFrom, name)) {
        const char* end = found + length;
        const bool startsWord = found == extensions || found[-1] == ' ';
        const bool endsWord = *end == ' ' || *end == '\0';
        if (startsWord && endsWord)
            return true;
        // The name holds no space, so no word starts inside the match and its whole length can be
        // skipped.
        searchFrom = end;
    }
    return false;
}

int GetClosestPowerOf2Above(int n) {
    int power = 1;
    // The bound stops the shift before int overflows: 100 gives 128, anything above 2^30 gives
    // 2^30.
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}

} // namespace Nuzo
