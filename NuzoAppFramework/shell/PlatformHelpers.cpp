#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <atomic>
#include <utility>

#include "Common/RegularFile.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"

namespace Nuzo {

namespace {

// The process-wide state of the helpers: which platform is installed (and,
// below, the last address that could not be opened).
// With none installed (tools and tests that need none) every helper answers
// its neutral default.
std::atomic<PlatformBackend*> gPlatformBackend{nullptr};

} // namespace

void SetPlatformBackend(PlatformBackend* backend) {
    // From here on the files the game reads from its Documents folder are
    // never read through a link, whichever code reads them.
    NuzoCommon::SetPlayerFolder(backend ? backend->Settings().documentsDir : std::string());
    gPlatformBackend.store(backend);
}

PlatformBackend* GetPlatformBackend() { return gPlatformBackend.load(); }

void* CreateGLContext() {
    PlatformBackend* backend = GetPlatformBackend();
    return backend ? backend->ContextPool().Create() : nullptr;
}

void DestroyGLContext(void* context) {
    if (PlatformBackend* backend = GetPlatformBackend())
        backend->ContextPool().Destroy(context);
}

void SetCurrentGLContext(void* context) {
    if (PlatformBackend* backend = GetPlatformBackend())
        backend->ContextPool().MakeCurrent(context);
}

void* GetMainGLContext() {
    PlatformBackend* backend = GetPlatformBackend();
    return backend ? backend->ContextPool().MainContext() : nullptr;
}

unsigned GetMainFrameBuffer() {
    PlatformBackend* backend = GetPlatformBackend();
    return backend ? backend->MainFrameBuffer() : 0u;
}

namespace {
PlatformSettings const& InstalledSettings() {
    static const PlatformSettings kNoPlatform;
    PlatformBackend* backend = GetPlatformBackend();
    return backend ? backend->Settings() : kNoPlatform;
}
} // namespace

int GetStartupOrientation() { return InstalledSettings().startupOrientation; }

void HideStatusBar() {
    if (PlatformBackend* backend = GetPlatformBackend()) backend->SetStatusBarHidden(true);
}

void ShowStatusBar() {
    if (PlatformBackend* backend = GetPlatformBackend()) backend->SetStatusBarHidden(false);
}

void SetIdleTimerDisabled(bool disabled) {
    if (PlatformBackend* backend = GetPlatformBackend()) backend->SetIdleTimerDisabled(disabled);
}

void SetMultiTouchEnabled(bool enabled) {
    if (PlatformBackend* backend = GetPlatformBackend()) backend->SetMultiTouchEnabled(enabled);
}

int GetPhysicalDisplayWidth() { return InstalledSettings().physicalDisplayWidth; }
int GetPhysicalDisplayHeight() { return InstalledSettings().physicalDisplayHeight; }

namespace {
// Only the main thread opens addresses and asks after them.
std::string& UnopenedURL() {
    static std::string url;
    return url;
}
} // namespace

bool OpenURL(const std::string& url) {
    PlatformBackend* backend = GetPlatformBackend();
    const bool opened = backend ? backend->OpenURL(url) : false;
    UnopenedURL() = opened ? std::string() : url;
    return opened;
}

bool OpenedURLFailedLate(const std::string& url) {
    PlatformBackend* backend = GetPlatformBackend();
    if (backend == nullptr || !backend->OpenerFailedLate(url)) return false;
    UnopenedURL() = url;
    return true;
}

std::string TakeUnopenedURL() { return std::exchange(UnopenedURL(), std::string()); }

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
    std::wstring version = InstalledSettings().shortVersion;
    if (version.empty()) version = ProgramShortVersion();
    return version.empty() ? L"---" : version;
}

int GetBundleVersionInteger() {
    const int version = InstalledSettings().buildVersion;
    return version != -1 ? version : gProgramBuildVersion;
}

void* CreateAutoReleasePool() {
    static int kPoolMarker;
    return &kPoolMarker;
}

void DestroyAutoReleasePool(void*) {}

} // namespace Nuzo
