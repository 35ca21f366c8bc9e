// The window's title: the game's name, and in words what the game asks of
// the device that the window cannot show otherwise.
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

TEST(SdlPlatform, TheWindowTitleIsTheGamesNameWithWhatItAsksOfTheDevice) {
    struct Row {
        bool statusBarShown, keptAwake;
        const char* title;
    };
    const Row rows[] = {
        {false, false, "ZorORAre"},
        {true, false, "ZorORAre (status bar shown)"},
        {false, true, "ZorORAre (screen kept awake)"},
        {true, true, "ZorORAre (status bar shown, screen kept awake)"},
    };
    for (const Row& row : rows) EXPECT_EQ(Nuzo::WindowTitle("ZorORAre", row.statusBarShown, row.keptAwake), row.title);
}
