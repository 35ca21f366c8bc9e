#pragma once
// The screen edge a slide comes in from (or goes out to).

namespace Nuzo {

enum WidgetTransitionSubType {
    TRANSITION_SUBTYPE_RIGHT = 0,
    TRANSITION_SUBTYPE_LEFT = 1,
    TRANSITION_SUBTYPE_TOP = 2,
    TRANSITION_SUBTYPE_BOTTOM = 3,
};

} // namespace Nuzo
