#pragma once
// The game's generated resource tables and atlas sub-images, as the
// application and the stand-in screens use them. The program is built with
// the real tables when the build has them (AtlasResources and Resources);
// otherwise a stand-in answers that they are missing, so loading fails with
// that reason instead of the program failing to build.

#include <string>

namespace Nuzo {

class Font;
class Image;
class NuzoAppBase;
class ResourceManager;

namespace GameTables {

// False when this program was built without the tables.
bool Available();
// Fill the atlas-sheet globals and the rest of the table from the loaded
// resources; false with the manager's error text (or the reason in error).
bool FillAtlasTable(ResourceManager* manager, std::string& error);
bool FillMainTable(ResourceManager* manager, std::string& error);
// Cuts the six sheets into their sub-images (Game, Game2, Shell, Shell2,
// Extras, Additives) and registers the three font-layer sub-images under the
// font layer paths in the resource folder.
void CutAtlasSheets(NuzoAppBase* app, const std::string& resourceDir);
// Image by number (0-108 the table, 10001-10358 the sub-images); null when
// not loaded.
Image* ImageById(int id);
// The additive glow sheet of the gems, one 40-pixel row per colour.
Image* GemGlowSheet();
// The font of screen titles; null before loading.
Font* TitleFont();

} // namespace GameTables
} // namespace Nuzo
