#include "tools/assetgen/AssetGenSteps.h"

namespace AssetGen {

bool WriteSounds(const std::string&, std::string&) { return true; }

} // namespace AssetGen
