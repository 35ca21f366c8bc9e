/*
 * Holds one process-wide pointer to the installed call table; while it is null, Gl() returns
 * RealGl().
 */
#include "NuzoAppFramework/graphics/GlCalls.h"

namespace Nuzo {

namespace {
GlCalls* gInstalledGlCalls = nullptr;
} // namespace

GlCalls& Gl() { return gInstalledGlCalls ? *gInstalledGlCalls : RealGl(); }

GlCalls* SetGlCalls(GlCalls* calls) {
    GlCalls* previous = gInstalledGlCalls;
    gInstalledGlCalls = calls;
    return previous;
}

} // namespace Nuzo
