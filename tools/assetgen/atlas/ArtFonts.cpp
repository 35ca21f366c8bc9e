#include "tools/assetgen/atlas/ArtFonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace AssetGen {
namespace {

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

} // namespace

bool ArtFonts::Open(const std::string& path, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    mLibrary = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = "cannot read the font " + path;
        return false;
    }
    mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo may keep the face in its caches past our reference; it closes the
    // FreeType face itself when the last reference goes.
    cairo_font_face_set_user_data(mFace, &kFaceKey, face, DoneFace);
    return true;
}

ArtFonts::~ArtFonts() {
    if (mFace != nullptr)
        cairo_font_face_destroy(mFace);
    // Empties Cairo's font caches, which closes the FreeType face, before
    // FreeType itself goes.
    cairo_debug_reset_static_data();
    if (mLibrary != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

} // namespace AssetGen
