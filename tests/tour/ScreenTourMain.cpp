// The screen tour's program: runs the tour's stops (GoogleTest cases, so
// one can be run alone with --gtest_filter) in one orientation and writes
// the contact sheet of the pictures taken.
//
//   zororare-screen-tour --out DIR [--landscape] [--check buttons|texts] [GoogleTest options]
//
// DIR receives one PNG per stop and "contact-sheet.png". Every stop checks
// its buttons and its texts, or only the ones named by --check.
#include "tests/tour/ScreenTourFixture.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The version the options show is the program's.
    Nuzo::SetProgramVersion(L"" ZR_SHORT_VERSION, ZR_BUILD_VERSION);
    ZrTour::TourSettings& settings = ZrTour::Settings();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--landscape") == 0)
            settings.landscape = true;
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            settings.folder = argv[++i];
        else if (std::strcmp(argv[i], "--check") == 0 && i + 1 < argc) {
            const std::string what = argv[++i];
            settings.checkButtons = what == "buttons";
            settings.checkTexts = what == "texts";
        }
    }
    if (settings.folder.empty() || !(settings.checkButtons || settings.checkTexts)) {
        std::fprintf(stderr, "usage: zororare-screen-tour --out DIR [--landscape] [--check buttons|texts]"
                             " [GoogleTest options]\n");
        return 2;
    }
    std::filesystem::create_directories(settings.folder);
    const int failed = RUN_ALL_TESTS();
    std::string error;
    const std::string sheet = settings.folder + "/contact-sheet.png";
    if (!AssetGen::WriteScreenSheet(sheet, settings.stops, settings.landscape ? 5 : 8, error)) {
        std::fprintf(stderr, "zororare-screen-tour: %s\n", error.c_str());
        return 1;
    }
    std::printf("zororare-screen-tour: %zu screens in %s\n", settings.stops.size(), sheet.c_str());
    return failed;
}
