#pragma once
// The four whole images: the two hyperspace tunnel textures and the main
// menu's backdrops in both orientations.

#include <cairo.h>

#include <span>

namespace AssetGen {

struct WholeImage {
    const char* imageId;  // resource identifier
    const char* fileStem; // written as "images/<stem>.png"
    int width;
    int height;
    void (*paint)(cairo_t* cr, int width, int height);
};

std::span<const WholeImage> WholeImages();

} // namespace AssetGen
