#include "NuzoAppFramework/resources/ManifestImageFiles.h"

#include "NuzoAppFramework/resources/ResourceManager.h"

namespace Nuzo {

std::vector<ImageFileRequest> ManifestImageFiles(const std::string& resourceDir, const std::string& manifestName,
                                                 const std::vector<std::string>& groups) {
    // A manager of its own, with no application: it only reads the manifest.
    ResourceManager manager(nullptr, resourceDir);
    if (!manager.ParseResourcesFile(manifestName)) return {};
    std::vector<ImageFileRequest> files;
    for (const std::string& group : groups) {
        std::vector<ImageFileRequest> groupFiles = manager.ImageFilesToLoad(group);
        files.insert(files.end(), groupFiles.begin(), groupFiles.end());
    }
    return files;
}

} // namespace Nuzo
