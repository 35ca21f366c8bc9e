#include "tools/assetgen/AssetGenSteps.h"

namespace AssetGen {

bool WriteAtlasSheets(const std::string&, std::string&) { return true; }
bool WriteWholeImages(const std::string&, std::string&) { return true; }

} // namespace AssetGen
