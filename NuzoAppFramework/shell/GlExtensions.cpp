/*
 * Defines the framework's GL extension function pointers and fills them from one table built out
 * of the header's two lists. A load clears the table, checks the extension string of the current
 * context, then looks up each name in turn. The pointers are plain globals with no lock, so
 * loading has to finish before other code calls through them.
 */
#include "NuzoAppFramework/shell/GlExtensions.h"

#include <cstring>
#include <string_view>

namespace Nuzo {

#define NUZO_DEFINE_GL_ENTRY_POINT(type, name) type name = nullptr;
NUZO_GL_REQUIRED_ENTRY_POINTS(NUZO_DEFINE_GL_ENTRY_POINT)
NUZO_GL_OPTIONAL_ENTRY_POINTS(NUZO_DEFINE_GL_ENTRY_POINT)
#undef NUZO_DEFINE_GL_ENTRY_POINT

namespace {

struct EntryPoint {
    const char* name;
    void** slot;
    bool required;
};

// Function pointers are stored through a void* view of their slot; the
// loader only ever writes values it got for that very name.
template <typename Fn>
void** SlotOf(Fn& pointer) {
    return reinterpret_cast<void**>(&pointer);
}

// The name is used twice, as text for the lookup and as the variable whose slot is filled, so the
// two cannot drift apart.
#define NUZO_REQUIRED_ROW(type, name) {#name, SlotOf(name), true},
#define NUZO_OPTIONAL_ROW(type, name) {#name, SlotOf(name), false},
const EntryPoint kEntryPoints[] = {
    NUZO_GL_REQUIRED_ENTRY_POINTS(NUZO_REQUIRED_ROW)
    NUZO_GL_OPTIONAL_ENTRY_POINTS(NUZO_OPTIONAL_ROW)
};
#undef NUZO_REQUIRED_ROW
#undef NUZO_OPTIONAL_ROW

void ClearAll() {
    for (const EntryPoint& entry : kEntryPoints)
        *entry.slot = nullptr;
}

} // namespace

// Compares whole words, so a longer name never matches its prefix. Looking for "ABC" in "AB ABC":
// "AB" fails, start moves to 3, no space follows, so end becomes 6 and "ABC" matches.
bool ExtensionListed(const char* list, const char* name) {
    if (list == nullptr)
        return false;
    std::string_view all(list);
    std::string_view wanted(name);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find(' ', start);
        if (end == std::string_view::npos)
            end = all.size();
        if (all.substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

// A null string from glGetString reads as not listed.
bool HasGlExtension(const char* name) {
    return ExtensionListed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

bool LoadGlExtensions(GlProcAddressLookup const& lookup, std::string& error) {
    ClearAll();
    if (!HasGlExtension(kGlFramebufferExtension)) {
        error = std::string("OpenGL ES extension missing: ") + kGlFramebufferExtension;
        return false;
    }
    for (const EntryPoint& entry : kEntryPoints) {
        *entry.slot = lookup(entry.name);
        if (*entry.slot == nullptr && entry.required) {
            // Entries filled earlier in the loop are dropped too, so no caller finds a half-loaded
            // set.
            ClearAll();
            error = std::string("OpenGL ES entry point missing: ") + entry.name;
            return false;
        }
    }
    return true;
}

} // namespace Nuzo
