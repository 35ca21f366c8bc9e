// The resource tables are not part of this build: loading stops with this
// reason, and screens draw without fonts.

#include "source/standins/GameTables.h"

namespace Nuzo::GameTables {

namespace {
const char kMissing[] = "this program was built without the game's resource tables";
} // namespace

bool Available() { return false; }

bool FillAtlasTable(ResourceManager*, std::string& error) {
    error = kMissing;
    return false;
}

bool FillMainTable(ResourceManager*, std::string& error) {
    error = kMissing;
    return false;
}

void CutAtlasSheets(NuzoAppBase*, const std::string&) {}

Image* ImageById(int) { return nullptr; }

Image* GemGlowSheet() { return nullptr; }

Font* TitleFont() { return nullptr; }

} // namespace Nuzo::GameTables
