#include "NuzoAppFramework/shell/GLContextPool.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/platform/egl/EglPlatformFixture.h"

namespace Nuzo {
namespace {

// The pool rules through the framework's helper calls, on real EGL contexts.
class GLContextPoolTest : public EglPlatformFixture {
protected:
    std::size_t Pooled() { return mPlatform->ContextPool().FreeCount(); }
};

TEST_F(GLContextPoolTest, MainContextIsTheViewsContext) {
    EXPECT_EQ(GetMainGLContext(), View().Context());
    EXPECT_EQ(GetMainFrameBuffer(), View().Framebuffer());
}

TEST_F(GLContextPoolTest, GivingBackTheMainContextChangesNothing) {
    void* main = GetMainGLContext();
    ASSERT_EQ(eglGetCurrentContext(), main);
    DestroyGLContext(main);
    EXPECT_EQ(Pooled(), 0u);
    EXPECT_EQ(eglGetCurrentContext(), main);
    ClearTo(1, 2, 3, 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLContextPoolTest, ReusesContextsFirstInFirstOut) {
    void* first = CreateGLContext();
    void* second = CreateGLContext();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    ASSERT_NE(first, GetMainGLContext());
    DestroyGLContext(first);
    DestroyGLContext(second);
    EXPECT_EQ(Pooled(), 2u);

    EXPECT_EQ(CreateGLContext(), first);
    EXPECT_EQ(CreateGLContext(), second);
    EXPECT_EQ(Pooled(), 0u);
    void* fresh = CreateGLContext();
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    for (void* context : {first, second, fresh})
        DestroyGLContext(context);
}

TEST_F(GLContextPoolTest, GivingBackTheCurrentContextLeavesNoneCurrent) {
    void* context = CreateGLContext();
    SetCurrentGLContext(context);
    ASSERT_EQ(eglGetCurrentContext(), context);
    DestroyGLContext(context);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_EQ(Pooled(), 1u);
}

TEST_F(GLContextPoolTest, TheHundredthContextGivenBackEmptiesThePool) {
    std::vector<void*> contexts;
    for (std::size_t i = 0; i < GLContextPool::kReleaseAllAt; ++i) {
        contexts.push_back(CreateGLContext());
        ASSERT_NE(contexts.back(), nullptr) << "context " << i;
    }
    for (std::size_t i = 0; i + 1 < contexts.size(); ++i)
        DestroyGLContext(contexts[i]);
    EXPECT_EQ(Pooled(), GLContextPool::kReleaseAllAt - 1);
    DestroyGLContext(contexts.back());
    EXPECT_EQ(Pooled(), 0u);
    // With nothing pooled the next thread gets a newly made, working context.
    void* next = CreateGLContext();
    ASSERT_NE(next, nullptr);
    SetCurrentGLContext(next);
    EXPECT_EQ(eglGetCurrentContext(), next);
    DestroyGLContext(next);
}

// Uploads a 2x2 texture of one colour on the calling thread's context.
GLuint UploadSolidTexture(Rgba colour) {
    const Rgba texels[4] = {colour, colour, colour, colour};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glFinish();
    return texture;
}

// Covers the whole surface with the texture.
void DrawFullScreenTexture(GLuint texture) {
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

TEST_F(GLContextPoolTest, TextureMadeOnAWorkerThreadDrawsOnTheMainContext) {
    const Rgba colour{200, 100, 50, 255};
    GLuint texture = 0;
    GLenum workerError = GL_NO_ERROR;
    bool workerHadContext = false;
    std::thread worker([&] {
        // As a loading thread starts and ends: a pooled context, current for
        // the thread's work, given back at the end.
        void* context = CreateGLContext();
        SetCurrentGLContext(context);
        workerHadContext = context != nullptr && eglGetCurrentContext() == context;
        texture = UploadSolidTexture(colour);
        workerError = glGetError();
        DestroyGLContext(context);
    });
    worker.join();
    ASSERT_TRUE(workerHadContext);
    ASSERT_EQ(workerError, static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_NE(texture, 0u);

    ClearTo(0, 0, 0, 255);
    DrawFullScreenTexture(texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(CountPixelsOtherThan(View().ReadFrame(), colour), 0);
    glDeleteTextures(1, &texture);
}

} // namespace
} // namespace Nuzo
