// atlastool: the atlas catalogue's two other outputs.
//   atlastool --tables DIR          the game's atlas tables as C++ source
//   atlastool --contact-sheet FILE  all six sheets on one outlined PNG
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/atlas/AtlasTableWriter.h"
#include "tools/assetgen/atlas/ContactSheet.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlastool --tables DIR | --contact-sheet FILE.png\n");
        return 2;
    }
    std::string error;
    bool ok = false;
    if (std::strcmp(argv[1], "--tables") == 0) {
        ok = AssetGen::WriteAtlasTables(argv[2], error);
    } else if (std::strcmp(argv[1], "--contact-sheet") == 0) {
        ok = AssetGen::WriteContactSheet(argv[2], error);
    } else {
        std::fprintf(stderr, "atlastool: unknown mode %s\n", argv[1]);
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "atlastool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
