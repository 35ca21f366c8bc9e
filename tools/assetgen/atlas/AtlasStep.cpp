// The asset generator's image step: the six atlas sheets, laid out and drawn
// from the atlas catalogue, and the four whole images, all as PNG files under
// "images/" in the bundle.
#include "tools/assetgen/AssetGenSteps.h"

#include <vector>

#include "tools/assetgen/atlas/ArtFonts.h"
#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/AtlasLayout.h"
#include "tools/assetgen/atlas/SheetPainter.h"
#include "tools/assetgen/atlas/WholeImages.h"

namespace AssetGen {
namespace {

std::string ImagePath(const std::string& bundleDir, const char* stem) {
    return bundleDir + "/images/" + stem + ".png";
}

} // namespace

bool WriteAtlasSheets(const std::string& bundleDir, std::string& error) {
    ArtFonts fonts;
    if (!fonts.Open(kLabelFontPath, error))
        return false;
    for (const AtlasSheet& sheet : AtlasSheets()) {
        std::vector<SpritePlacement> placements;
        if (!LayOutSheet(sheet, placements, error))
            return false;
        cairo_surface_t* surface = PaintSheet(sheet, placements, fonts.Face(), error);
        if (surface == nullptr || !WritePngAndDestroy(surface, ImagePath(bundleDir, sheet.fileStem), error))
            return false;
    }
    return true;
}

bool WriteWholeImages(const std::string& bundleDir, std::string& error) {
    for (const WholeImage& image : WholeImages()) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        cairo_t* cr = cairo_create(surface);
        image.paint(cr, image.width, image.height);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (!WritePngAndDestroy(surface, ImagePath(bundleDir, image.fileStem), error))
            return false;
    }
    return true;
}

} // namespace AssetGen
