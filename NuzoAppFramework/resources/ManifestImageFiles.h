#pragma once
// The image files a start-up will load, read from the resource manifest
// before the application exists: decoder threads can begin on them while the
// platform is still setting up its GL surface.

#include <string>
#include <vector>

#include "NuzoAppFramework/images/ImageDecodePool.h"

namespace Nuzo {

// The image files that loading the groups in this order would read, each
// group's in the manifest's order, from the manifest named manifestName in
// resourceDir (ending in '/'). Empty when the manifest cannot be read.
std::vector<ImageFileRequest> ManifestImageFiles(const std::string& resourceDir, const std::string& manifestName,
                                                 const std::vector<std::string>& groups);

} // namespace Nuzo
