#include "tools/assetgen/AssetGenSteps.h"

namespace AssetGen {

bool WriteManifest(const std::string&, std::string&) { return true; }

} // namespace AssetGen
