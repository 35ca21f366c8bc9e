#pragma once
// Flat helper calls through which the framework and the game reach the
// platform without touching it. They forward to the installed
// PlatformBackend; calling one with no backend installed is a programming
// error (asserted; release builds get null or 0).
//
// The GL context calls are used under the graphics lock.

#include <string>

namespace Nuzo {

class PlatformBackend;

// Installs the platform (null uninstalls). The backend must outlive its
// installation.
void SetPlatformBackend(PlatformBackend* backend);
PlatformBackend* GetPlatformBackend();

// A context for a loading or worker thread, sharing objects with the main
// context: a pooled one first in, first out, else a new one. Null on failure.
void* CreateGLContext();
// Gives a thread's context back to the pool. The main context is left alone.
void DestroyGLContext(void* context);
// Makes the context current on the calling thread; null makes none current.
void SetCurrentGLContext(void* context);
// The GL view's context.
void* GetMainGLContext();
// The GL view's framebuffer, which the renderer binds to draw to the screen.
unsigned GetMainFrameBuffer();

// The interface orientation at start-up (UI_ORIENTATION numbering).
int GetStartupOrientation();
void HideStatusBar();
void ShowStatusBar();
void SetIdleTimerDisabled(bool disabled);
void SetMultiTouchEnabled(bool enabled);
// The main screen's size in points, in portrait.
int GetPhysicalDisplayWidth();
int GetPhysicalDisplayHeight();
// Opens an http or https URL with the desktop; false otherwise.
bool OpenURL(const std::string& url);
// The last address OpenURL could not show, then empty: a screen whose
// action failed asks it whether the browser was why. Another address that
// opens forgets it.
std::string TakeUnopenedURL();
// Whether an address OpenURL took has since turned out not to be shown (the
// desktop's opener failed late); it then counts as the last unopened one.
bool OpenedURLFailedLate(const std::string& url);
// The Documents folder and the resource folder, each ending in "/".
std::string GetDocumentsDir();
std::string GetResourceDir();
// The program's own version, used when the platform's settings name none
// (the program sets it from the build once at start).
void SetProgramVersion(const std::wstring& shortVersion, int buildVersion);
// The bundle's version entries: "---" and -1 when missing.
std::wstring GetBundleShortVersionString();
int GetBundleVersionInteger();
// Per-thread pools of the original platform; nothing to do here, but the
// calls keep their places so threads set up and tear down symmetrically.
void* CreateAutoReleasePool();
void DestroyAutoReleasePool(void* pool);

} // namespace Nuzo
