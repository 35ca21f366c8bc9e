#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <atomic>

#include "NuzoAppFramework/shell/PlatformBackend.h"

namespace Nuzo {

namespace {

// The only process-wide state of the helpers: which platform is installed.
std::atomic<PlatformBackend*> gPlatformBackend{nullptr};

// With no platform installed (tools and tests that need none) every helper
// answers its neutral default.
PlatformBackend* InstalledBackend() { return gPlatformBackend.load(); }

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

namespace {
PlatformSettings const& InstalledSettings() {
    static const PlatformSettings kNoPlatform;
    PlatformBackend* backend = InstalledBackend();
    return backend ? backend->Settings() : kNoPlatform;
}
} // namespace

int GetStartupOrientation() { return InstalledSettings().startupOrientation; }

void HideStatusBar() {
    if (PlatformBackend* backend = InstalledBackend()) backend->SetStatusBarHidden(true);
}

void ShowStatusBar() {
    if (PlatformBackend* backend = InstalledBackend()) backend->SetStatusBarHidden(false);
}

void SetIdleTimerDisabled(bool disabled) {
    if (PlatformBackend* backend = InstalledBackend()) backend->SetIdleTimerDisabled(disabled);
}

void SetMultiTouchEnabled(bool enabled) {
    if (PlatformBackend* backend = InstalledBackend()) backend->SetMultiTouchEnabled(enabled);
}

int GetPhysicalDisplayWidth() { return InstalledSettings().physicalDisplayWidth; }
int GetPhysicalDisplayHeight() { return InstalledSettings().physicalDisplayHeight; }

bool OpenURL(const std::string& url) {
    PlatformBackend* backend = InstalledBackend();
    return backend ? backend->OpenURL(url) : false;
}

std::string GetDocumentsDir() { return InstalledSettings().documentsDir; }
std::string GetResourceDir() { return InstalledSettings().resourceDir; }

// The versions are asked for by the logger, which may run before any
// platform is up (or in tools without one): no platform reads as no entries.
namespace {
std::wstring& ProgramShortVersion() {
    static std::wstring version;
    return version;
}
int gProgramBuildVersion = -1;
} // namespace

void SetProgramVersion(const std::wstring& shortVersion, int buildVersion) {
    ProgramShortVersion() = shortVersion;
    gProgramBuildVersion = buildVersion;
}

std::wstring GetBundleShortVersionString() {
    PlatformBackend* backend = GetPlatformBackend();
    std::wstring version = backend ? backend->Settings().shortVersion : std::wstring();
    if (version.empty()) version = ProgramShortVersion();
    return version.empty() ? L"---" : version;
}

int GetBundleVersionInteger() {
    PlatformBackend* backend = GetPlatformBackend();
    const int version = backend ? backend->Settings().buildVersion : -1;
    return version != -1 ? version : gProgramBuildVersion;
}

void* CreateAutoReleasePool() {
    static int kPoolMarker;
    return &kPoolMarker;
}

void DestroyAutoReleasePool(void*) {}

} // namespace Nuzo
