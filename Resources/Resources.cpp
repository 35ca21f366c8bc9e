/*
 * Defines the resource globals and two tables about them by expanding the same list macro
 * repeatedly, so a resource's place in the list is its id and its index in both tables. Both
 * fillers share one walk over all ids in name order; each takes the ids on its side of the
 * atlas-sheet boundary and asks the manager for every one by name. The globals hold nothing useful
 * until the matching group has loaded and its filler has run.
 */
#include "Resources/Resources.h"

#include "NuzoAppFramework/images/SharedImage.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "Resources/ResourceTableEntries.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Nuzo {

#define ZR_DEFINE_IMAGE(name) Image* name = nullptr;
#define ZR_DEFINE_FONT(name) Font* name = nullptr;
#define ZR_DEFINE_SOUND(name) int name = 0;
ZR_RESOURCE_LIST(ZR_DEFINE_IMAGE, ZR_DEFINE_FONT, ZR_DEFINE_SOUND)
#undef ZR_DEFINE_IMAGE
#undef ZR_DEFINE_FONT
#undef ZR_DEFINE_SOUND

#define ZR_ADDRESS(name) &name,
void* const gResources[kNumResourceGlobals + 1] = {ZR_RESOURCE_LIST(ZR_ADDRESS, ZR_ADDRESS, ZR_ADDRESS) nullptr};
#undef ZR_ADDRESS

// The stringised name is the very text the manager is asked for, so renaming a global also changes
// the identifier it looks up.
#define ZR_ENTRY_IMAGE(name) {#name, ResourceKind::Image, &name},
#define ZR_ENTRY_FONT(name) {#name, ResourceKind::Font, &name},
#define ZR_ENTRY_SOUND(name) {#name, ResourceKind::Sound, &name},
const ResourceEntry gResourceEntries[] = {ZR_RESOURCE_LIST(ZR_ENTRY_IMAGE, ZR_ENTRY_FONT, ZR_ENTRY_SOUND)};
#undef ZR_ENTRY_IMAGE
#undef ZR_ENTRY_FONT
#undef ZR_ENTRY_SOUND

// gResources takes its size from the constant, so a short list would just leave nulls at its end.
// This table is sized by the list itself, which lets a mismatch stop the build.
static_assert(sizeof(gResourceEntries) / sizeof(gResourceEntries[0]) == kNumResourceGlobals);

Image* GetImageById(int id) {
    // The limit is the image count, not the table size: id 10 has a slot too, but not one that
    // points to an Image*, so the cast below would be wrong for it.
    if (id < 0 || id >= kNumImageGlobals) return nullptr;
    return *static_cast<Image**>(gResources[id]);
}

namespace {

// Identifiers in alphabetical order of their names, the order of both fillers.
const std::array<int, kNumResourceGlobals>& IdsByName() {
    static const std::array<int, kNumResourceGlobals> ids = [] {
        std::array<int, kNumResourceGlobals> sorted{};
        for (int id = 0; id < kNumResourceGlobals; ++id) sorted[id] = id;
        // strcmp compares bytes, so a name ending in "10" sorts before the same name ending in
        // "2".
        std::sort(sorted.begin(), sorted.end(), [](int a, int b) {
            return std::strcmp(gResourceEntries[a].name, gResourceEntries[b].name) < 0;
        });
        return sorted;
    }();
    return ids;
}

void Fill(ResourceManager* manager, const ResourceEntry& entry) {
    switch (entry.kind) {
    case ResourceKind::Image: {
        // The manager keeps its own reference.
        SharedImageRef image = manager->GetImageThrow(entry.name);
        *static_cast<Image**>(entry.global) = image;
        image.Release();
        break;
    }
    case ResourceKind::Font:
        *static_cast<Font**>(entry.global) = manager->GetFontThrow(entry.name);
        break;
    case ResourceKind::Sound:
        *static_cast<int*>(entry.global) = manager->GetSoundThrow(entry.name);
        break;
    }
}

bool FillInNameOrder(ResourceManager* manager, bool atlasSheets) {
    // Only the manager's own exception turns into false; any other passes through to the caller.
    try {
        for (int id : IdsByName())
            if ((id < kNumAtlasSheets) == atlasSheets) Fill(manager, gResourceEntries[id]);
    } catch (const ResourceManagerException&) {
        return false;
    }
    return true;
}

} // namespace

bool ExtractAtlasesResources(ResourceManager* manager) { return FillInNameOrder(manager, true); }

bool ExtractMainResources(ResourceManager* manager) { return FillInNameOrder(manager, false); }

} // namespace Nuzo
