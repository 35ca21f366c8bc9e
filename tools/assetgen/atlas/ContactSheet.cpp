/*
 * Builds overview pictures by laying equal cells out in a grid on one dark surface and writing
 * that as a PNG. CellGrid turns a cell number into a position, NewSheet sizes the surface from the
 * same grid, and Caption writes the labels. The atlas version paints each sheet again from its
 * layout, while the screenshot version loads finished PNG files and sizes its cells by the
 * largest. In both, the context is destroyed before the surface goes to WritePngAndDestroy, and an
 * earlier failure has to release the surfaces itself.
 */
#include "tools/assetgen/atlas/ContactSheet.h"

#include <algorithm>

#include "tools/assetgen/atlas/ArtCanvas.h"
#include "tools/assetgen/atlas/ArtFonts.h"
#include "tools/assetgen/atlas/SheetPainter.h"

namespace AssetGen {
namespace {

constexpr int kColumns = 2;
constexpr int kCellSide = 1024;
constexpr int kTitleHeight = 28;
constexpr int kSpacing = 16;

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double square = 16;
    for (double yy = 0; yy < h; yy += square)
        for (double xx = 0; xx < w; xx += square) {
            const bool dark = (static_cast<int>(xx / square) + static_cast<int>(yy / square)) % 2 == 0;
            // Squares at the right and bottom edges are cut to fit: for a width of 40 the third
            // starts at 32 and is only 8 wide.
            cairo_rectangle(cr, x + xx, y + yy, std::min(square, w - xx), std::min(square, h - yy));
            cairo_set_source_rgb(cr, dark ? 0.3 : 0.38, dark ? 0.3 : 0.38, dark ? 0.33 : 0.41);
            cairo_fill(cr);
        }
}

void Caption(cairo_t* cr, cairo_font_face_t* font, const std::string& text, double x, double y, double size) {
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The stroke is centred on the letter's edge and the path is kept, so the light fill covers
    // the inner half and a dark rim of 1.25 remains, readable on any background.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 0.6);
    cairo_fill(cr);
}

// Paints bottom to top: title, checkerboard, sheet picture, then outlines and names, so that the
// labels are not hidden by the art. On failure the cell may be half painted, and the caller
// discards the whole surface.
bool PaintSheetCell(cairo_t* cr, const AtlasSheet& sheet, double x, double y, cairo_font_face_t* font,
                    std::string& error) {
    std::vector<SpritePlacement> placements;
    if (!LayOutSheet(sheet, placements, error))
        return false;
    Caption(cr, font,
            std::string(sheet.sheetId) + "  images/" + sheet.fileStem + ".png  " + std::to_string(sheet.width) + " x " +
                std::to_string(sheet.height) + ", " + std::to_string(sheet.sprites.size()) + " sub-images",
            x, y + 20, 18);
    const double top = y + kTitleHeight;
    Checkerboard(cr, x, top, sheet.width, sheet.height);
    cairo_surface_t* picture = PaintSheet(sheet, placements, font, error);
    if (picture == nullptr)
        return false;
    cairo_set_source_surface(cr, picture, x, top);
    cairo_paint(cr);
    // This drops only the function's own reference; cairo keeps the picture alive while it is
    // still the context's source.
    cairo_surface_destroy(picture);
    for (size_t i = 0; i < placements.size(); ++i) {
        const AtlasSprite& s = sheet.sprites[i];
        // The half-pixel shift centres the thin line on whole pixels and keeps it inside the
        // sprite. At x 1 and 10 wide, the sides run at 1.5 and 10.5 and cover pixel columns 1 and
        // 10.
        cairo_rectangle(cr, x + placements[i].x + 0.5, top + placements[i].y + 0.5, s.width - 1, s.height - 1);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 1, 0.2, 0.6, 0.9);
        cairo_stroke(cr);
        // substr throws when the name is shorter than six characters, so sprite names must be at
        // least that long.
        const std::string name = std::string(s.name).substr(6); // without "IMAGE_"
        Caption(cr, font, name, x + placements[i].x + 2, top + placements[i].y + 9, 8);
    }
    return true;
}

// Cells in rows of `columns`, kSpacing apart and from the edges; a cell's
// height counts its title or name.
struct CellGrid {
    int columns;
    int cellWidth;
    int cellHeight;
    double X(int i) const { return kSpacing + static_cast<double>(i % columns) * (cellWidth + kSpacing); }
    double Y(int i) const { return kSpacing + static_cast<double>(i / columns) * (cellHeight + kSpacing); }
};

// A new sheet for `count` cells on the dark ground, and its context; the
// caller destroys the context and writes the surface.
cairo_surface_t* NewSheet(const CellGrid& grid, int count, cairo_t*& cr) {
    // Rounds up so that a partly filled last row still gets its space: six cells in two columns
    // give (6 + 1) / 2 = 3 rows, and five cells give 3 as well.
    const int rows = (count + grid.columns - 1) / grid.columns;
    const int width = grid.columns * grid.cellWidth + (grid.columns + 1) * kSpacing;
    const int height = rows * grid.cellHeight + (rows + 1) * kSpacing;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    return surface;
}

} // namespace

bool WriteContactSheet(const std::string& path, std::string& error) {
    ArtFonts fonts;
    if (!fonts.Open(kLabelFontPath, error))
        return false;
    const auto sheets = AtlasSheets();
    const CellGrid grid{kColumns, kCellSide, kCellSide + kTitleHeight};
    cairo_t* cr = nullptr;
    cairo_surface_t* surface = NewSheet(grid, static_cast<int>(sheets.size()), cr);
    bool ok = true;
    for (size_t i = 0; i < sheets.size() && ok; ++i)
        ok = PaintSheetCell(cr, sheets[i], grid.X(static_cast<int>(i)), grid.Y(static_cast<int>(i)), fonts.Face(),
                            error);
    cairo_destroy(cr);
    // The surface has not been handed to the writer yet, so it must be released here.
    if (!ok) {
        cairo_surface_destroy(surface);
        return false;
    }
    return WritePngAndDestroy(surface, path, error);
}

// All pictures are loaded before anything is drawn, because the cell size depends on the largest
// of them. They therefore stay in memory together until the sheet is finished.
bool WriteScreenSheet(const std::string& path, const std::vector<NamedPicture>& pictures, int columns,
                      std::string& error) {
    ArtFonts fonts;
    if (!fonts.Open(kLabelFontPath, error))
        return false;
    std::vector<cairo_surface_t*> shots;
    auto release = [&] {
        for (cairo_surface_t* shot : shots)
            cairo_surface_destroy(shot);
    };
    int cellW = 1, cellH = 1;
    for (const NamedPicture& picture : pictures) {
        cairo_surface_t* shot = cairo_image_surface_create_from_png(picture.pngPath.c_str());
        // Stored before the status check, so that release also covers a surface that failed to
        // load; cairo returns an error surface then, not null.
        shots.push_back(shot);
        if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
            error = "cannot read " + picture.pngPath;
            release();
            return false;
        }
        cellW = std::max(cellW, cairo_image_surface_get_width(shot));
        cellH = std::max(cellH, cairo_image_surface_get_height(shot));
    }
    constexpr int kNameHeight = 24;
    const int count = static_cast<int>(pictures.size());
    // The grid divides by the column count, so it must be at least 1. Fewer pictures than columns
    // narrow the sheet, and an empty list still gives a bare one of 33 x 16.
    const CellGrid grid{std::max(1, std::min(columns, count)), cellW, cellH + kNameHeight};
    cairo_t* cr = nullptr;
    cairo_surface_t* surface = NewSheet(grid, count, cr);
    for (int i = 0; i < count; ++i) {
        const double x = grid.X(i);
        const double y = grid.Y(i);
        // The screen shows black where nothing is drawn.
        cairo_rectangle(cr, x, y, cellW, cellH);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        // A picture smaller than the cell sits in its top left corner and leaves black to the
        // right and below.
        cairo_set_source_surface(cr, shots[i], x, y);
        cairo_paint(cr);
        Caption(cr, fonts.Face(), pictures[i].name, x + 2, y + cellH + 17, 14);
    }
    cairo_destroy(cr);
    release();
    return WritePngAndDestroy(surface, path, error);
}

} // namespace AssetGen
