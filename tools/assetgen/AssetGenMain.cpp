// assetgen BUNDLE_DIR: writes the game's whole bundle (images, fonts, sounds,
// manifest, properties) into BUNDLE_DIR.
#include "tools/assetgen/AssetGenSteps.h"

#include <cstdio>
#include <filesystem>

// Runs the generator's steps in table order on the one folder given and stops at the first that
// fails. The exit code is 2 for a wrong argument count, 1 for a failed step and 0 once the whole
// table has run.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen BUNDLE_DIR\n");
        return 2;
    }
    std::string bundleDir = argv[1];
    std::error_code ignored;
    // With an error code passed, a failure to create the folder does not throw, and the steps
    // still run.
    std::filesystem::create_directories(bundleDir, ignored);
    using Step = bool (*)(const std::string&, std::string&);
    const struct {
        const char* name;
        Step run;
    } steps[] = {
        {"atlas sheets", AssetGen::WriteAtlasSheets}, {"whole images", AssetGen::WriteWholeImages},
        {"fonts", AssetGen::WriteFonts},              {"sounds", AssetGen::WriteSounds},
        {"manifest", AssetGen::WriteManifest},         {"more games", AssetGen::WriteMoreGamesFeed},
    };
    for (const auto& step : steps) {
        std::string error;
        if (!step.run(bundleDir, error)) {
            std::fprintf(stderr, "assetgen: %s: %s\n", step.name, error.c_str());
            return 1;
        }
    }
    return 0;
}
