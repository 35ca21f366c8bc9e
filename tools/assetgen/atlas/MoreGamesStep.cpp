// The asset generator's more-games step: the stock feed
// "net_content/more_games.xml" with its banner images, three games of this
// project's own invention, so the more-games screen has rows before any
// content update replaces them. They have no pages of their own: each row
// opens the maker's store page the build was configured with.
#include "tools/assetgen/AssetGenSteps.h"

#include <filesystem>

#include "tools/assetgen/atlas/ArtCanvas.h"
#include "tools/assetgen/atlas/ArtFonts.h"
#include "tools/assetgen/atlas/ArtKinds.h"
#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/atlas/SheetPainter.h"

namespace AssetGen {
namespace {

constexpr int kBannerWidth = 300;
constexpr int kBannerHeight = 80;

struct StockGame {
    const char* title;
    const char* tagline;
    const char* image;
    const char* link;
    Rgb top;
    Rgb bottom;
    int gemColour;
};

constexpr StockGame kStockGames[] = {
    {"Lantern Drift", "Guide the lanterns home", "banner_lantern_drift.png",
     ZR_STORE_URL, {0.95, 0.55, 0.2}, {0.45, 0.1, 0.2}, 5},
    {"Pebble Garden", "Rake, stack and bloom", "banner_pebble_garden.png",
     ZR_STORE_URL, {0.3, 0.75, 0.45}, {0.05, 0.3, 0.25}, 2},
    {"Starfold", "Fold the sky into shapes", "banner_starfold.png",
     ZR_STORE_URL, {0.35, 0.4, 0.95}, {0.08, 0.05, 0.35}, 6},
};

void PaintBanner(cairo_t* cr, const StockGame& game, cairo_font_face_t* face) {
    // The white title stands on the upper half: the gradient starts at half
    // the game's light colour, so the title reads at more than 4.5:1.
    cairo_rectangle(cr, 0, 0, kBannerWidth, kBannerHeight);
    FillVertical(cr, 0, kBannerHeight, game.top.Darker(0.5), game.bottom);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        GemShapePath(cr, (game.gemColour + i) % kGemColourCount, 34 + i * 14, 40 + (i % 2) * 10, 16 - i * 3);
        SetColour(cr, GemColour((game.gemColour + i) % kGemColourCount));
        cairo_fill(cr);
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 22);
    SetColour(cr, {1, 1, 1});
    cairo_move_to(cr, 86, 38);
    cairo_show_text(cr, game.title);
    cairo_set_font_size(cr, 12);
    SetColour(cr, {1, 0.95, 0.8}, 0.9);
    cairo_move_to(cr, 88, 58);
    cairo_show_text(cr, game.tagline);
}

std::string Feed() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<moregames>\n"
                      "  <lexText>More games from the makers of ZorORAre. Tap one to find out more!</lexText>\n";
    for (const StockGame& game : kStockGames)
        xml += std::string("  <entry image=\"") + game.image + "\" link=\"" + game.link + "\"/>\n";
    return xml + "</moregames>\n";
}

} // namespace

bool WriteMoreGamesFeed(const std::string& bundleDir, std::string& error) {
    const std::string folder = bundleDir + "/net_content/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    ArtFonts fonts;
    if (!fonts.Open(kLabelFontPath, error)) return false;
    for (const StockGame& game : kStockGames) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBannerWidth, kBannerHeight);
        cairo_t* cr = cairo_create(surface);
        PaintBanner(cr, game, fonts.Face());
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (!WritePngAndDestroy(surface, folder + game.image, error)) return false;
    }
    return WriteFileWhole(folder + "more_games.xml", Feed(), error);
}

} // namespace AssetGen
