// The asset generator's image step: the six atlas sheets, laid out and drawn
// from the atlas catalogue, the four whole images and the level backdrops,
// all as PNG files under "images/" in the bundle.
#include "tools/assetgen/AssetGenSteps.h"

#include <vector>

#include "tools/assetgen/atlas/ArtFonts.h"
#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/AtlasLayout.h"
#include "tools/assetgen/atlas/Backdrops.h"
#include "tools/assetgen/atlas/SheetPainter.h"
#include "tools/assetgen/atlas/WholeImages.h"

namespace AssetGen {
namespace {

std::string ImagePath(const std::string& bundleDir, const char* stem) {
    return bundleDir + "/images/" + stem + ".png";
}

} // namespace

// One font serves all the sheets and must stay open while they are painted. The first failure ends
// the run, and sheets written before it stay on disk.
bool WriteAtlasSheets(const std::string& bundleDir, std::string& error) {
    ArtFonts fonts;
    if (!fonts.Open(kLabelFontPath, error))
        return false;
    for (const AtlasSheet& sheet : AtlasSheets()) {
        std::vector<SpritePlacement> placements;
        if (!LayOutSheet(sheet, placements, error))
            return false;
        cairo_surface_t* surface = PaintSheet(sheet, placements, fonts.Face(), error);
        // A null surface means that painting failed, and it must not reach the writer. Otherwise
        // WritePngAndDestroy takes the surface over, so it is not released here.
        if (surface == nullptr || !WritePngAndDestroy(surface, ImagePath(bundleDir, sheet.fileStem), error))
            return false;
    }
    return true;
}

namespace {

// Runs any callable that takes a cairo context on a new, fully transparent surface and saves the
// result. The context is finished before the surface is flushed and handed over for writing.
template <typename Paint>
bool WritePainted(int width, int height, Paint paint, const std::string& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return WritePngAndDestroy(surface, path, error);
}

bool WriteBackdrops(const std::string& bundleDir, std::string& error) {
    for (int scene = 0; scene < kBackdropCount; ++scene) {
        for (bool landscape : {true, false}) {
            const int width = landscape ? 480 : 320;
            const int height = landscape ? 320 : 480;
            // Scenes count from 0 but file names from 1, so scene 0 becomes
            // "backdrops/landscape1h" and "backdrops/landscape1v".
            const std::string stem =
                "backdrops/landscape" + std::to_string(scene + 1) + (landscape ? "h" : "v");
            // Capturing by reference is fine because WritePainted calls the painter before it
            // returns.
            auto paint = [&](cairo_t* cr) { PaintBackdrop(cr, scene, width, height); };
            if (!WritePainted(width, height, paint, ImagePath(bundleDir, stem.c_str()), error))
                return false;
        }
    }
    return true;
}

} // namespace

bool WriteWholeImages(const std::string& bundleDir, std::string& error) {
    for (const WholeImage& image : WholeImages()) {
        auto paint = [&](cairo_t* cr) { image.paint(cr, image.width, image.height); };
        if (!WritePainted(image.width, image.height, paint, ImagePath(bundleDir, image.fileStem), error))
            return false;
    }
    // The backdrops are written only after every whole image has succeeded, and their result
    // becomes the result of the step.
    return WriteBackdrops(bundleDir, error);
}

} // namespace AssetGen
