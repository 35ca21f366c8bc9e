#pragma once
// The texture-atlas sub-images: the unpack tables that say where each
// sub-image lies on its sheet, the functions that cut the six sheets into
// sub-images sharing the sheets' textures, one global per sub-image and the
// lookup by image number. The tables and the globals are generated from the
// asset generator's atlas catalogue (see AtlasResources/CMakeLists.txt), so
// they always match the sheets the bundle ships.

#include <vector>

#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

// One sub-image of a sheet.
struct UNPACK_INFO {
    Image** target;   // the global that receives the cut sub-image
    const char* name; // the sub-image's identifier, equal to its global's name
    int x, y, w, h;   // where it lies on the sheet
    int rows, cols;   // its cel grid
    int animType;     // 0 for a still image, else an AnimInfo type
    int frameDelay;   // ticks per cel when animated
    int beginDelay;   // extra delay of the first cel, 0 for none
    int endDelay;     // extra delay of the last cel, 0 for none
};

inline constexpr int kFirstAtlasImageId = 10001;
inline constexpr int kAtlasImageCount = 358;

// Every cut sub-image in the order cut; owns them until exit (or until
// ReleaseAtlasChildImages).
extern std::vector<Image*> gAtlasChildTextures;

// Cuts count rows of the sheet; nothing for a count below 1. A null sheet
// (one that failed to load) gives sub-images without a texture.
void ExtractAtlasChildImages(Image* sheet, const UNPACK_INFO* rows, int count);

// Each cuts one sheet by its table. The loading thread calls them once, after
// the sheets have loaded, in the order Game, Game2, Shell, Shell2, Extras,
// Additives.
void UnpackAdditivesAtlasImages();
void UnpackExtrasAtlasImages();
void UnpackGame2AtlasImages();
void UnpackGameAtlasImages();
void UnpackShell2AtlasImages();
void UnpackShellAtlasImages();

// For 10001 to 10358 the sub-image global of that number (null until cut);
// any other id goes to the resource table's GetImageById.
Image* GetImageInAtlasById(int id);

// Deletes every cut sub-image and sets the sub-image globals back to null.
// Runs at program exit; a test that cuts the sheets again calls it first.
void ReleaseAtlasChildImages();

// The sub-image globals by atlas number: entry i is the global of number
// 10001 + i. Generated with the tables.
extern Image** const gAtlasImageSlots[kAtlasImageCount];

} // namespace Nuzo

#include "AtlasResources/AtlasImageGlobals.h" // generated: the 358 sub-image globals
