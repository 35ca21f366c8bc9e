#pragma once
// The label typeface for the generated art: DejaVu Sans Bold through
// FreeType, handed to Cairo. One object per drawing run; its destructor frees
// FreeType and Cairo's font caches, so nothing is left behind at exit.

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace AssetGen {

inline constexpr const char* kLabelFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class ArtFonts {
public:
    ArtFonts() = default;
    ~ArtFonts();
    ArtFonts(const ArtFonts&) = delete;
    ArtFonts& operator=(const ArtFonts&) = delete;

    // False with an error naming the font file when it cannot be read.
    [[nodiscard]] bool Open(const std::string& path, std::string& error);

    cairo_font_face_t* Face() const { return mFace; }

private:
    void* mLibrary = nullptr; // FT_Library
    cairo_font_face_t* mFace = nullptr;
};

} // namespace AssetGen
