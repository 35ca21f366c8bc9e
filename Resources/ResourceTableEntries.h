#pragma once
// The resource table as data: each global's name, kind and address, in
// identifier order. The fillers walk it; tests and tools use it to check a
// bundle against the identifiers the game asks for.

namespace Nuzo {

enum class ResourceKind { Image, Font, Sound };

struct ResourceEntry {
    const char* name;
    ResourceKind kind;
    void* global;
};

// kNumResourceGlobals entries (Resources.h).
extern const ResourceEntry gResourceEntries[];

} // namespace Nuzo
