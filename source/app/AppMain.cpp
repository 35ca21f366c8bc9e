#include "source/app/AppMain.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "source/app/ZorORAre.h"

#include <memory>

namespace Nuzo {

namespace {
std::unique_ptr<ZorORAre> app;
std::string gStartupFailure;
std::optional<uint32_t> gDeveloperBoardSeed;
} // namespace

void SetDeveloperBoardSeed(std::optional<uint32_t> seed) { gDeveloperBoardSeed = seed; }

void AppMain() {
    SetAppDataFolder(GetDocumentsDir());
    gStartupFailure.clear();
    app = std::make_unique<ZorORAre>();
    app->mFixedBoardSeed = gDeveloperBoardSeed;
    app->Init();
    app->Start();
}

void AppExit() {
    if (app == nullptr) return;
    app->Shutdown();
    if (app->LoadingFailed()) gStartupFailure = app->LoadingErrorText();
    app.reset();
}

const std::string& AppStartupFailure() { return gStartupFailure; }

} // namespace Nuzo
