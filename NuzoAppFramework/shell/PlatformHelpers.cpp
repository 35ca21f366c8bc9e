#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <atomic>
#include <cassert>

#include "NuzoAppFramework/shell/PlatformBackend.h"

namespace Nuzo {

namespace {

// The only process-wide state of the helpers: which platform is installed.
std::atomic<PlatformBackend*> gPlatformBackend{nullptr};

PlatformBackend* InstalledBackend() {
    PlatformBackend* backend = gPlatformBackend.load();
    assert(backend != nullptr && "platform helper called with no platform backend installed");
    return backend;
}

} // namespace

void SetPlatformBackend(PlatformBackend* backend) { gPlatformBackend.store(backend); }

PlatformBackend* GetPlatformBackend() { return gPlatformBackend.load(); }

void* CreateGLContext() {
    PlatformBackend* backend = InstalledBackend();
    return backend ? backend->ContextPool().Create() : nullptr;
}

void DestroyGLContext(void* context) {
    if (PlatformBackend* backend = InstalledBackend())
        backend->ContextPool().Destroy(context);
}

void SetCurrentGLContext(void* context) {
    if (PlatformBackend* backend = InstalledBackend())
        backend->ContextPool().MakeCurrent(context);
}

void* GetMainGLContext() {
    PlatformBackend* backend = InstalledBackend();
    return backend ? backend->ContextPool().MainContext() : nullptr;
}

unsigned GetMainFrameBuffer() {
    PlatformBackend* backend = InstalledBackend();
    return backend ? backend->MainFrameBuffer() : 0u;
}

} // namespace Nuzo
