/*
 * Turns catalogue sprites into pixels and pixels into PNG files. PaintSheet creates one surface
 * and has PaintSprite fill it sprite by sprite; PaintSprite hands a font layer over whole and cuts
 * the other kinds into cels, each drawn by the function PainterFor picks. EncodePng gathers the
 * PNG in memory before WriteFileWhole sees it. The surface has one owner at a time: PaintSheet
 * gives it to its caller, and WritePngAndDestroy ends its life on success and failure alike.
 */
#include "tools/assetgen/atlas/SheetPainter.h"

#include "tools/assetgen/atlas/ArtKinds.h"
#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/atlas/FontLayerArt.h"

namespace AssetGen {
namespace {

using CelPainter = void (*)(const Cel&);

// Can return null, for FontLayer alone, so a caller has to deal with that kind before calling the
// result.
CelPainter PainterFor(Art art) {
    switch (art) {
    case Art::Gem: return DrawGem;
    case Art::GemShrink: return DrawGemShrink;
    case Art::GemGlow: return DrawGemGlow;
    case Art::StarGem: return DrawStarGem;
    case Art::StarBurst: return DrawStarBurst;
    case Art::Puck: return DrawPuck;
    case Art::Text: return DrawText;
    case Art::Pill: return DrawPill;
    case Art::Ring: return DrawRing;
    case Art::Button: return DrawButton;
    case Art::Disc: return DrawDisc;
    case Art::Boost: return DrawBoost;
    case Art::Check: return DrawCheck;
    case Art::Arrow: return DrawArrow;
    case Art::Bar: return DrawBar;
    case Art::Panel: return DrawPanel;
    case Art::Card: return DrawCard;
    case Art::Medal: return DrawMedal;
    case Art::Coin: return DrawCoin;
    case Art::CoinTray: return DrawCoinTray;
    case Art::Chest: return DrawChest;
    case Art::Glow: return DrawGlow;
    case Art::Sparkle: return DrawSparkle;
    case Art::Shard: return DrawShard;
    case Art::Explosion: return DrawExplosion;
    case Art::FireRing: return DrawFireRing;
    case Art::BlackHole: return DrawBlackHole;
    case Art::Smoke: return DrawSmoke;
    case Art::Flame: return DrawFlame;
    case Art::Throbber: return DrawThrobber;
    case Art::Laser: return DrawLaser;
    case Art::Lightning: return DrawLightning;
    case Art::Grid: return DrawGrid;
    case Art::Creature: return DrawCreature;
    case Art::Logo: return DrawLogo;
    case Art::FontLayer: return nullptr; // painted whole, not by cels
    case Art::Scene: return DrawScene;
    case Art::Sunburst: return DrawSunburst;
    }
    // Reached only by a value that matches no case above.
    return DrawPanel;
}

// Cairo hands over the PNG in pieces, so each call appends; closure is the string EncodePng passed
// in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool PaintSprite(cairo_t* cr, const AtlasSprite& sprite, double x, double y, cairo_font_face_t* font,
                 std::string& error) {
    // Has to come before PainterFor, whose null for this kind would otherwise be called in the
    // loop.
    if (sprite.art == Art::FontLayer)
        return PaintFontLayer(cr, sprite, x, y, error);
    // A count below 1 is taken as 1, which also keeps the divisions below from dividing by zero.
    const int rows = sprite.rows < 1 ? 1 : sprite.rows;
    const int cols = sprite.cols < 1 ? 1 : sprite.cols;
    // Cels are cut by integer division, as the game's images cut them.
    const int celW = sprite.width / cols;
    // Remainders stay unpainted at the right and bottom: a width of 100 in 3 columns gives cels of
    // 33 and leaves one pixel column empty.
    const int celH = sprite.height / rows;
    const CelPainter paint = PainterFor(sprite.art);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // A clip can only shrink, so without this save and its restore the second cel would be
            // clipped to nothing and the translations would add up.
            cairo_save(cr);
            cairo_translate(cr, x + col * celW, y + row * celH);
            cairo_rectangle(cr, 0, 0, celW, celH);
            cairo_clip(cr);
            cairo_new_path(cr);
            // Cels are numbered row by row: with 2 rows of 4, row 1 and column 2 give index 6 of
            // 8.
            paint(Cel{cr, static_cast<double>(celW), static_cast<double>(celH), row * cols + col, rows * cols, row,
                      col, sprite, font});
            cairo_restore(cr);
        }
    return true;
}

cairo_surface_t* PaintSheet(const AtlasSheet& sheet, const std::vector<SpritePlacement>& placements,
                            cairo_font_face_t* font, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    // Sprite i belongs to placement i, so both lists must keep the same order; the shorter one
    // ends the loop, as does the first failure.
    for (size_t i = 0; ok && i < sheet.sprites.size() && i < placements.size(); ++i)
        ok = PaintSprite(cr, sheet.sprites[i], placements[i].x, placements[i].y, font, error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

bool EncodePng(cairo_surface_t* surface, std::string& bytes, std::string& error) {
    // AppendBytes only adds to the string, so old contents would end up in front of the PNG
    // signature.
    bytes.clear();
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot encode PNG: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool WritePngAndDestroy(cairo_surface_t* surface, const std::string& path, std::string& error) {
    std::string bytes;
    // A failed encoding skips the write, so the path is not touched and the encoder's error is
    // kept.
    const bool ok = EncodePng(surface, bytes, error) && WriteFileWhole(path, bytes, error);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace AssetGen
