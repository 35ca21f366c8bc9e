#include "source/app/AppMain.h"

#include "NuzoAppFramework/resources/ManifestImageFiles.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "source/app/ZorORAre.h"

#include <memory>

namespace Nuzo {

namespace {
std::unique_ptr<ZorORAre> app;
std::string gStartupFailure;
std::optional<uint32_t> gDeveloperBoardSeed;
// Decoders begun by AppPrelaunch, until AppMain hands them over.
std::unique_ptr<ImageDecodePool> gPrelaunchDecoders;
} // namespace

void SetDeveloperBoardSeed(std::optional<uint32_t> seed) { gDeveloperBoardSeed = seed; }

void AppPrelaunch(const std::string& resourceDir) {
    gPrelaunchDecoders = std::make_unique<ImageDecodePool>();
    // The manifest is read on a decoder thread: the shell goes on to its GL
    // set-up at once.
    gPrelaunchDecoders->QueueListedBy([resourceDir] {
        return ManifestImageFiles(resourceDir, ZorORAre::kManifestName,
                                  {ZorORAre::kAtlasesGroup, ZorORAre::kMainGroup});
    });
}

void AppMain() {
    SetAppDataFolder(GetDocumentsDir());
    gStartupFailure.clear();
    app = std::make_unique<ZorORAre>();
    app->mFixedBoardSeed = gDeveloperBoardSeed;
    app->AdoptImageDecodePool(std::move(gPrelaunchDecoders));
    app->Init();
    app->Start();
}

void AppExit() {
    gPrelaunchDecoders.reset();
    if (app == nullptr) return;
    app->Shutdown();
    if (app->LoadingFailed()) gStartupFailure = app->LoadingErrorText();
    app.reset();
}

const std::string& AppStartupFailure() { return gStartupFailure; }

} // namespace Nuzo
