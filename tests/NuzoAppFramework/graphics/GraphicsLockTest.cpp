// GL work that other threads can race with runs under the graphics lock:
// the switch back to the screen after an update, the flush of a context on a
// render target as it goes, and the texture deletion of an image.
#include <memory>
#include <thread>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

// True when some thread holds the graphics lock: another thread cannot take it.
bool GraphicsLockIsHeld() {
    bool held = false;
    std::thread probe([&] {
        held = !GraphicsCritSect.TryLock();
        if (!held)
            GraphicsCritSect.Unlock();
    });
    probe.join();
    return held;
}

// Notes, for each watched call, whether the graphics lock was held while GL ran it.
class LockWatchingGl : public RecordingGlCalls {
public:
    void DrawArrays(GLenum mode, GLint first, GLsizei count) override {
        drawLocked.push_back(GraphicsLockIsHeld());
        RecordingGlCalls::DrawArrays(mode, first, count);
    }
    void DeleteTextures(GLsizei n, const GLuint* textures) override {
        deleteLocked.push_back(GraphicsLockIsHeld());
        RecordingGlCalls::DeleteTextures(n, textures);
    }
    void BindFramebufferOES(GLenum target, GLuint framebuffer) override {
        bindLocked.push_back(GraphicsLockIsHeld());
        RecordingGlCalls::BindFramebufferOES(target, framebuffer);
    }
    std::vector<bool> drawLocked, deleteLocked, bindLocked;
};

class GraphicsLockTest : public RecordingRendererFixture {
protected:
    void SetUp() override {
        RecordingRendererFixture::SetUp();
        SetGlCalls(&mWatch);
    }
    LockWatchingGl mWatch;
};

TEST_F(GraphicsLockTest, SwitchToMainContextBindsTheScreenUnderTheLock) {
    MemoryImage target;
    target.Create(16, 16, PIXEL_FORMAT_RGBA8888);
    mWatch.bindLocked.clear();
    ASSERT_NE(LastDrawTarget, 0);

    SwitchToMainContext();
    EXPECT_EQ(mWatch.bindLocked, (std::vector<bool>{true}));
    EXPECT_EQ(LastDrawTarget, 0);
}

TEST_F(GraphicsLockTest, ContextOnARenderTargetFlushesUnderTheLockAsItGoes) {
    MemoryImage target;
    target.Create(16, 16, PIXEL_FORMAT_RGBA8888);
    mWatch.drawLocked.clear();
    {
        Graphics g(&target);
        g.SetColor(Color(0, 255, 0));
        g.FillRect(0, 0, 4, 4);
        EXPECT_EQ(VertexCount, 6) << "still queued while the context lives";
    }
    EXPECT_EQ(VertexCount, 0);
    EXPECT_EQ(mWatch.drawLocked, (std::vector<bool>{true}));
}

TEST_F(GraphicsLockTest, ImageDeletesItsTextureUnderTheLock) {
    auto image = std::make_unique<Image>(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    image.reset();
    EXPECT_EQ(mWatch.deleteLocked, (std::vector<bool>{true}));

    auto target = std::make_unique<MemoryImage>();
    target->Create(16, 16, PIXEL_FORMAT_RGBA8888);
    mWatch.deleteLocked.clear();
    target.reset();
    EXPECT_EQ(mWatch.deleteLocked, (std::vector<bool>{true}));
}

TEST_F(GraphicsLockTest, SubImageLeavesTheSharedTextureAlone) {
    Image parent(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    { Image sub(&parent, 0, 0, 8, 8); }
    EXPECT_TRUE(mWatch.deleteLocked.empty());
}

} // namespace
} // namespace Nuzo
