#include "source/app/AppMain.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "source/app/ZorORAre.h"

namespace Nuzo {

namespace {
ZorORAre* app = nullptr;
std::string gStartupFailure;
std::optional<uint32_t> gDeveloperBoardSeed;
} // namespace

void SetDeveloperBoardSeed(std::optional<uint32_t> seed) { gDeveloperBoardSeed = seed; }

void AppMain() {
    SetAppDataFolder(GetDocumentsDir());
    gStartupFailure.clear();
    app = new ZorORAre();
    app->mFixedBoardSeed = gDeveloperBoardSeed;
    app->Init();
    app->Start();
}

void AppExit() {
    if (app == nullptr) return;
    app->Shutdown();
    if (app->LoadingFailed()) gStartupFailure = app->LoadingErrorText();
    delete app;
    app = nullptr;
}

const std::string& AppStartupFailure() { return gStartupFailure; }

} // namespace Nuzo
