#include "NuzoAppFramework/shell/GLContextPool.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <atomic>
#include <new>
#include <thread>

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/platform/egl/EglPlatformFixture.h"

namespace Nuzo {
namespace {

// A context made ahead, on a thread of the pool's own, while the platform's
// thread goes on; the real EGL contexts of the headless platform.
using GLContextPoolAheadTest = EglPlatformFixture;

// The next thread to start gets the context made ahead, and it works there
// like any other.
TEST_F(GLContextPoolAheadTest, AContextMadeAheadGoesToTheNextThreadThatAsks) {
    GLContextPool& pool = mPlatform->ContextPool();
    pool.PrepareAhead();
    pool.PrepareAhead(); // one at a time: no second one while it is made
    void* prepared = nullptr;
    bool current = false;
    GLenum error = GL_NO_ERROR;
    std::thread loader([&] {
        prepared = CreateGLContext();
        SetCurrentGLContext(prepared);
        current = prepared != nullptr && eglGetCurrentContext() == prepared;
        // A texture, as the loading thread makes them (no framebuffer needed).
        const GLubyte texel[4] = {0, 255, 0, 255};
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glFinish();
        error = glGetError();
        glDeleteTextures(1, &texture);
        DestroyGLContext(prepared);
    });
    loader.join();
    ASSERT_TRUE(current);
    EXPECT_NE(prepared, GetMainGLContext());
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pool.FreeCount(), 1u) << "the prepared context was taken, not a new one made beside it";
    EXPECT_EQ(CreateGLContext(), prepared);
    DestroyGLContext(prepared);
}

// A platform that ends while its context is still being made ahead waits for
// it and frees it.
TEST_F(GLContextPoolAheadTest, APlatformEndsWhileAContextIsMadeAhead) {
    mPlatform->ContextPool().PrepareAhead();
    mPlatform.reset();
    SUCCEED();
}

// A platform that finds no memory while it makes the context ahead: the
// pool's thread keeps the exception (one that escaped would end the
// program), and the context is made when it is asked for, as without a
// thread. Memory cannot be made to run out there on demand: the platform
// throws as an allocation would.
class NoMemoryAheadBackend : public GLContextBackend {
public:
    void* MainContext() override { return &mMain; }
    void* CreateSharedContext() override {
        if (mMade.fetch_add(1) == 0) throw std::bad_alloc();
        return &mShared;
    }
    void ReleaseContext(void*) override {}
    bool MakeCurrent(void*) override { return true; }
    void* CurrentContext() override { return nullptr; }

    std::atomic<int> mMade{0};
    int mMain = 0;
    int mShared = 0;
};

TEST(GLContextPoolAheadNoMemoryTest, AContextThatFindsNoMemoryAheadIsMadeWhenAskedFor) {
    NoMemoryAheadBackend backend;
    GLContextPool pool(backend);
    pool.PrepareAhead();
    EXPECT_EQ(pool.Create(), &backend.mShared);
    EXPECT_EQ(backend.mMade.load(), 2);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

} // namespace
} // namespace Nuzo
