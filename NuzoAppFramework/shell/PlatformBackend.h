#pragma once
// The platform services behind the framework's helper calls. A platform
// layer (the headless EGL surface, the SDL window shell) derives from this,
// keeps all of its state in that one object, and installs it with
// SetPlatformBackend for as long as it lives.

#include "NuzoAppFramework/shell/GLContextPool.h"
#include "NuzoAppFramework/shell/PreferenceStore.h"

#include <memory>
#include <string>

namespace Nuzo {

// What a platform tells the framework about the device and the bundle.
struct PlatformSettings {
    int startupOrientation = 1;        // UI_ORIENTATION numbering
    int physicalDisplayWidth = 320;    // points, portrait
    int physicalDisplayHeight = 480;
    std::string documentsDir;          // ends in "/"
    std::string resourceDir;           // ends in "/"
    std::wstring shortVersion;         // empty: the bundle has none
    int buildVersion = -1;             // -1: the bundle has none
};

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    PlatformSettings& Settings() { return mSettings; }
    const PlatformSettings& Settings() const { return mSettings; }

    // Status bar, idle timer and multi-touch: a desktop has nothing to switch,
    // so the platform only remembers what was asked (shown in its window
    // title, checked by tests).
    virtual void SetStatusBarHidden(bool hidden) { mStatusBarHidden = hidden; }
    virtual void SetIdleTimerDisabled(bool disabled) { mIdleTimerDisabled = disabled; }
    virtual void SetMultiTouchEnabled(bool enabled) { mMultiTouchEnabled = enabled; }
    bool StatusBarHidden() const { return mStatusBarHidden; }
    bool IdleTimerDisabled() const { return mIdleTimerDisabled; }
    bool MultiTouchEnabled() const { return mMultiTouchEnabled; }

    // Asks the desktop to open the URL; true only when it accepted.
    virtual bool OpenURL(const std::string& url) { (void)url; return false; }
    // Whether the desktop, having accepted the URL, has failed to show it
    // since (its opener ended in failure after OpenURL returned); told once.
    virtual bool OpenerFailedLate(const std::string& url) { (void)url; return false; }

    // The preference store kept at path (the application base asks once).
    // A platform without one keeps preferences for the run only.
    virtual std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path) {
        (void)path;
        return std::make_unique<MemoryPreferenceStore>();
    }

    // The pool of thread contexts, over this platform's contexts.
    virtual GLContextPool& ContextPool() = 0;
    // The GL name of the view's framebuffer: what the renderer binds to draw
    // to the screen.
    virtual unsigned MainFrameBuffer() = 0;

private:
    PlatformSettings mSettings;
    bool mStatusBarHidden = false;
    bool mIdleTimerDisabled = false;
    bool mMultiTouchEnabled = false;
};

} // namespace Nuzo
