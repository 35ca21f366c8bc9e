#include "tools/assetgen/AssetGenSteps.h"

namespace AssetGen {

bool WriteFonts(const std::string&, std::string&) { return true; }

} // namespace AssetGen
