#include "Resources/GameResourceLoad.h"

#include "NuzoAppFramework/resources/ResourceManager.h"
#include "Resources/Resources.h"

namespace Nuzo {

namespace {

// Loads the group to its end and fills its globals; false on an error.
bool LoadAndFill(ResourceManager& manager, const char* group, bool (*fill)(ResourceManager*)) {
    manager.StartLoadResources(group);
    while (manager.LoadNextResource()) {
    }
    return !manager.HadError() && fill(&manager);
}

} // namespace

std::string LoadGameResources(ResourceManager& manager, const std::function<void()>& betweenGroups) {
    if (!LoadAndFill(manager, "Atlases", ExtractAtlasesResources)) return manager.GetErrorText();
    if (betweenGroups) betweenGroups();
    if (!LoadAndFill(manager, "Main", ExtractMainResources)) return manager.GetErrorText();
    return std::string();
}

} // namespace Nuzo
