#pragma once
// The screen edge a slide comes in from (or goes out to). Stored as an int:
// callers may pass other values, which mean no edge.

namespace Nuzo {

enum WidgetTransitionSubType : int {
    TRANSITION_SUBTYPE_RIGHT = 0,
    TRANSITION_SUBTYPE_LEFT = 1,
    TRANSITION_SUBTYPE_TOP = 2,
    TRANSITION_SUBTYPE_BOTTOM = 3,
};

} // namespace Nuzo
