#pragma once
// Where the main menu's controls stand in each orientation and how each
// comes in: from which side, after which delay and until when (seconds from
// the start of the transaction).

#include "NuzoAppFramework/geometry/Point.h"
#include "source/interface/WidgetTransitionSubType.h"

namespace Nuzo {

struct MainMenuEntry {
    WidgetTransitionSubType side;
    float delay;
    float end;
};

struct MainMenuButtonPlace {
    TPoint<int> centre;
    MainMenuEntry entry;
};

struct MainMenuLayout {
    TPoint<int> logo; // top-left corner
    MainMenuEntry logoEntry;
    // CLASSIC, ACTION, ENDLESS, TURBO, more games, options.
    MainMenuButtonPlace buttons[6];
};

// 1 for landscape, else portrait.
const MainMenuLayout& MainMenuLayoutFor(int landscape);

} // namespace Nuzo
