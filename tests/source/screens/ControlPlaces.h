#pragma once

#include "NuzoAppFramework/widgets/Widget.h"

#include <string>
#include <vector>

namespace ZrTest {

// Where each of a screen's controls stands: one "x,y wxh" per child, in
// the children's order, "hidden" for one not shown.
inline std::vector<std::string> ControlPlaces(const Nuzo::Widget& screen) {
    std::vector<std::string> places;
    for (const Nuzo::Widget* child : screen.mWidgets)
        places.push_back(!child->mVisible ? "hidden"
                                          : std::to_string(child->mX) + "," + std::to_string(child->mY) + " " +
                                                std::to_string(child->mWidth) + "x" + std::to_string(child->mHeight));
    return places;
}

} // namespace ZrTest
