#include "Resources/GameResourceLoad.h"

#include "NuzoAppFramework/resources/ResourceManager.h"
#include "Resources/Resources.h"

namespace Nuzo {

std::string LoadGameResources(ResourceManager& manager) {
    struct GroupStep {
        const char* group;
        bool (*fill)(ResourceManager*);
    };
    for (const GroupStep& step : {GroupStep{"Atlases", ExtractAtlasesResources}, GroupStep{"Main", ExtractMainResources}}) {
        manager.StartLoadResources(step.group);
        while (manager.LoadNextResource()) {
        }
        if (manager.HadError() || !step.fill(&manager)) return manager.GetErrorText();
    }
    return std::string();
}

} // namespace Nuzo
