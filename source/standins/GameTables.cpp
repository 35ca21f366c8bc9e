/*
 * Connects the application to the generated resource tables. The atlas table has to be filled
 * before the sheets are cut, and the cutting must precede the loading of the "Main" fonts, which
 * use sub-images registered here.
 */
#include "source/standins/GameTables.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "AtlasResources/AtlasResources.h"
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "Resources/Resources.h"

namespace Nuzo::GameTables {

namespace {
// Runs one generated fill function; error is written only on failure, so after success it still
// holds its earlier text.
bool Fill(bool (*fill)(ResourceManager*), ResourceManager* manager, std::string& error) {
    if (fill(manager)) return true;
    error = manager->GetErrorText();
    return false;
}
} // namespace

bool Available() { return true; }

bool FillAtlasTable(ResourceManager* manager, std::string& error) {
    return Fill(ExtractAtlasesResources, manager, error);
}

bool FillMainTable(ResourceManager* manager, std::string& error) { return Fill(ExtractMainResources, manager, error); }

// The sub-image globals are set by the unpacking, so registration follows it. resourceDir must end
// with a separator, because "fonts/" is appended directly.
void CutAtlasSheets(NuzoAppBase* app, const std::string& resourceDir) {
    UnpackGameAtlasImages();
    UnpackGame2AtlasImages();
    UnpackShellAtlasImages();
    UnpackShell2AtlasImages();
    UnpackExtrasAtlasImages();
    UnpackAdditivesAtlasImages();
    // The fonts of the group "Main" take these sub-images as their layers
    // instead of reading image files.
    const std::string fonts = resourceDir + "fonts/";
    app->RegisterImageForPath(fonts + "ContinuumBold_TimerGlow_layer0", IMAGE_FONT_TIMER_LAYER0);
    app->RegisterImageForPath(fonts + "ContinuumBold_TimerGlow_layer1", IMAGE_FONT_TIMER_LAYER1);
    app->RegisterImageForPath(fonts + "ContinuumBold_Score_layer0", IMAGE_FONT_SCORE_LAYER0);
}

Image* ImageById(int id) { return GetImageInAtlasById(id); }

Image* GemGlowSheet() { return IMAGE_GEM_ADD; }

Font* TitleFont() { return FONT_BIG_TEXT; }

} // namespace Nuzo::GameTables
