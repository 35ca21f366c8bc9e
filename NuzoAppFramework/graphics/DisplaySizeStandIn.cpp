/*
 * Keeps one set of sizes for the whole program, handed out by value.
 */
#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"

namespace Nuzo {

namespace {
DisplaySizes gDisplaySizes;
} // namespace

DisplaySizes GetDisplaySizes() { return gDisplaySizes; }

void SetDisplaySizes(DisplaySizes const& sizes) { gDisplaySizes = sizes; }

} // namespace Nuzo
