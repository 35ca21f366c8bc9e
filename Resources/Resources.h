#pragma once
// The game's resources as named globals, one per identifier of the manifest
// "resources.xml", and a table of their addresses whose index is each
// resource's numeric identifier. The loading thread fills the atlas sheets
// after the group "Atlases" has loaded and everything else after "Main";
// until then every global is null or 0. Images and fonts stay the resource
// manager's; the globals only refer to them.

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/ResourceList.h"

namespace Nuzo {

class ResourceManager;

#define ZR_DECLARE_IMAGE(name) extern Image* name;
#define ZR_DECLARE_FONT(name) extern Font* name;
#define ZR_DECLARE_SOUND(name) extern int name;
ZR_RESOURCE_LIST(ZR_DECLARE_IMAGE, ZR_DECLARE_FONT, ZR_DECLARE_SOUND)
#undef ZR_DECLARE_IMAGE
#undef ZR_DECLARE_FONT
#undef ZR_DECLARE_SOUND

constexpr int kNumResourceGlobals = 109;
// The image globals are ids 0 to 9, the atlas sheets among them 0 to 5.
constexpr int kNumAtlasSheets = 6;
constexpr int kNumImageGlobals = 10;

// The globals' addresses in identifier order, then null.
extern void* const gResources[kNumResourceGlobals + 1];

// The image global of the id; null for an id outside 0 to 9.
Image* GetImageById(int id);

// Fill the six atlas sheets, and the other 103 globals, in alphabetical
// order of their names from the loaded resources; false at the first
// identifier the manager has not loaded (its error text says which), the
// globals filled before it keeping their values.
bool ExtractAtlasesResources(ResourceManager* manager);
bool ExtractMainResources(ResourceManager* manager);

} // namespace Nuzo
