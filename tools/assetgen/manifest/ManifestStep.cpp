/*
 * Writes the two XML texts under the bundle directory, manifest first; if that write fails, the
 * second is not tried.
 */
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/manifest/ManifestText.h"

namespace AssetGen {

bool WriteManifest(const std::string& bundleDir, std::string& error) {
    return WriteFileWhole(bundleDir + "/resources.xml", ResourceManifestText(), error) &&
           WriteFileWhole(bundleDir + "/properties/content.xml", ContentPropertiesText(), error);
}

} // namespace AssetGen
