#include "source/app/AppMain.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "source/app/ZorORAre.h"

namespace Nuzo {

void AppMain() {
    SetAppDataFolder(GetDocumentsDir());
    ZorORAre* app = new ZorORAre();
    app->Init();
    app->Start();
}

void AppExit() {
    if (gNuzoAppBase == nullptr) return;
    gNuzoAppBase->Shutdown();
    delete gNuzoAppBase;
}

} // namespace Nuzo
