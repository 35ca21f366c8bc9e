#pragma once
// The renderer drawing into a table of GL calls that records instead of
// drawing: no GL context is needed, and a test sees exactly which GL calls a
// drawing operation makes. The screen's framebuffer is kScreenFramebuffer.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "NuzoAppFramework/shell/GLContextBackend.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

// A platform with a screen framebuffer name and no thread contexts.
class ScreenOnlyPlatform : public PlatformBackend, private GLContextBackend {
public:
    explicit ScreenOnlyPlatform(unsigned framebuffer) : mFramebuffer(framebuffer), mPool(*this) {}
    GLContextPool& ContextPool() override { return mPool; }
    unsigned MainFrameBuffer() override { return mFramebuffer; }

private:
    void* MainContext() override { return this; }
    void* CreateSharedContext() override { return nullptr; }
    void ReleaseContext(void*) override {}
    bool MakeCurrent(void*) override { return true; }
    void* CurrentContext() override { return this; }

    unsigned mFramebuffer;
    GLContextPool mPool;
};

class RecordingRendererFixture : public ::testing::Test {
protected:
    static constexpr unsigned kScreenFramebuffer = 77;

    void SetUp() override {
        SetPlatformBackend(&mPlatform);
        SetGlCalls(&mGl);
        SetDisplaySizes(DisplaySizes{});
        SetWorldRotation(0.0f);
        ResetRenderer();
        InitGraphics();
        mGl.ClearRecords();
    }

    void TearDown() override {
        ResetRenderer();
        gTransformStack.clear();
        SetGlCalls(nullptr);
        SetPlatformBackend(nullptr);
    }

    RecordingGlCalls mGl;
    ScreenOnlyPlatform mPlatform{kScreenFramebuffer};
};

} // namespace Nuzo
