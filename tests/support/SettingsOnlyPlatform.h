#pragma once
// A platform with settings (folders, versions, display size) and no GL, for
// tests of code that reads the platform helper calls but draws nothing. It
// installs itself for its lifetime. Link Nuzo_shell to use it.

#include "NuzoAppFramework/shell/GLContextBackend.h"
#include "NuzoAppFramework/shell/GLContextPool.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace ZrTest {

class SettingsOnlyPlatform : public Nuzo::PlatformBackend, private Nuzo::GLContextBackend {
public:
    SettingsOnlyPlatform() { Nuzo::SetPlatformBackend(this); }
    ~SettingsOnlyPlatform() override { Nuzo::SetPlatformBackend(nullptr); }

    Nuzo::GLContextPool& ContextPool() override { return mPool; }
    unsigned MainFrameBuffer() override { return 0; }

private:
    void* MainContext() override { return nullptr; }
    void* CreateSharedContext() override { return nullptr; }
    void ReleaseContext(void*) override {}
    bool MakeCurrent(void*) override { return false; }
    void* CurrentContext() override { return nullptr; }

    Nuzo::GLContextPool mPool{*this};
};

} // namespace ZrTest
