// fontsamples OUT.png: writes a line of text in every font of the bundle.
#include <cstdio>

#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/fonts/FontSampleSheet.h"
#include "tools/assetgen/fonts/PngEncode.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fontsamples OUT.png\n");
        return 2;
    }
    AssetGen::GlyphSheet picture;
    std::string png, error;
    if (!AssetGen::RenderFontSamples(picture, error) || !AssetGen::EncodePng(picture, png, error) ||
        !AssetGen::WriteFileWhole(argv[1], png, error)) {
        std::fprintf(stderr, "fontsamples: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
