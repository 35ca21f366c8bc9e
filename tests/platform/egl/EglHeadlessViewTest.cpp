/*
 * Checks the headless view against a real EGL context: the pixels it reads back, the GL state it
 * leaves bound, when it rebuilds its surface, and what swapping does across contexts. The fixture
 * creates and installs a platform before each of its tests, with the view's context current, so GL
 * calls in a test body act on the view's surface. Variants of the fixture change the view's
 * options in their constructors, because the platform is built from them in SetUp. The last test
 * creates a platform itself, as it expects that to fail.
 */
#include "platform/egl/EglHeadlessView.h"

#include <gtest/gtest.h>

#include <GLES/glext.h>

#include <string>

#include "NuzoAppFramework/shell/GlExtensions.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/platform/egl/EglPlatformFixture.h"

namespace Nuzo {
namespace {

using EglHeadlessViewTest = EglPlatformFixture;

TEST_F(EglHeadlessViewTest, ClearsAndReadsBackExactPixels) {
    ClearTo(10, 20, 30, 255);
    ExpectFrameFilled(View().ReadFrame(), 320, 480, Rgba{10, 20, 30, 255});
}

TEST_F(EglHeadlessViewTest, ReadFrameGivesTheTopRowFirst) {
    ClearTo(0, 0, 255, 255);
    // GL's row 0 is the bottom of the screen.
    glEnable(GL_SCISSOR_TEST);
    // The scissor confines the red clear to GL rows 0 to 9, which are rows 470 to 479 of a frame
    // of 480 read from the top.
    glScissor(0, 0, 320, 10);
    ClearTo(255, 0, 0, 255);
    glDisable(GL_SCISSOR_TEST);
    const CapturedFrame frame = View().ReadFrame();
    EXPECT_EQ(PixelOf(frame, 0, 0), (Rgba{0, 0, 255, 255}));
    // Rows 469 and 470 lie on either side of the border, so a flip that is off by one row fails
    // here.
    EXPECT_EQ(PixelOf(frame, 5, 469), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(frame, 5, 470), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(frame, 319, 479), (Rgba{255, 0, 0, 255}));
}

// Nothing is drawn or bound first: this is the state that creating the platform leaves behind.
TEST_F(EglHeadlessViewTest, FirstSurfaceStaysBoundWithFullViewportAndScissor) {
    EXPECT_EQ(static_cast<GLuint>(Binding(GL_FRAMEBUFFER_BINDING_OES)), View().Framebuffer());
    EXPECT_EQ(GetMainFrameBuffer(), View().Framebuffer());
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    for (const GLint* box : {viewport, scissor}) {
        EXPECT_EQ(box[0], 0);
        EXPECT_EQ(box[1], 0);
        EXPECT_EQ(box[2], 320);
        EXPECT_EQ(box[3], 480);
    }
    // The fixture's default depth format is 0, which asks for no depth buffer.
    EXPECT_EQ(View().DepthBuffer(), 0u);
    EXPECT_EQ(Binding(GL_DEPTH_BITS), 0);
}

struct BoundsRow {
    std::string name;
    float width;
    float height;
    float surfaceWidth;
    float surfaceHeight;
    bool rebuilt;
};

TEST_F(EglHeadlessViewTest, SurfaceFollowsTheRoundedBounds) {
    // Without this the bounds would leave the surface alone, as the next test shows.
    View().SetAutoresizesSurface(true);
    // Each row starts from the surface the row before left.
    const BoundsRow rows[] = {
        {"rounds up", 99.6f, 480.0f, 100.0f, 480.0f, true},
        {"same rounding rebuilds nothing", 100.4f, 480.2f, 100.0f, 480.0f, false},
        {"rounds down", 99.4f, 480.0f, 99.0f, 480.0f, true},
        {"height changes", 99.0f, 321.5f, 99.0f, 322.0f, true},
    };
    for (const BoundsRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A rebuilt surface sets viewport and scissor afresh: the mark shows
        // whether one happened.
        glViewport(0, 0, 1, 1);
        // Succeeds also when the rounded size is unchanged and nothing is rebuilt.
        ASSERT_TRUE(View().SetBounds(row.width, row.height));
        EXPECT_EQ(View().SurfaceWidth(), row.surfaceWidth);
        EXPECT_EQ(View().SurfaceHeight(), row.surfaceHeight);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The mark is a width of 1, which no row uses as its surface width, so a viewport still 1
        // wide means the surface was kept. For 100.4 after 99.6 both round to 100 and the mark
        // survives.
        EXPECT_EQ(viewport[2] != 1, row.rebuilt);
        if (row.rebuilt) {
            EXPECT_EQ(viewport[2], static_cast<GLint>(row.surfaceWidth));
            EXPECT_EQ(static_cast<GLuint>(Binding(GL_FRAMEBUFFER_BINDING_OES)), View().Framebuffer());
        }
    }
    // Drawing still works after the rebuilds; 99 x 322 is what the last row leaves, its height of
    // 321.5 rounded up.
    ClearTo(1, 2, 3, 4);
    ExpectFrameFilled(View().ReadFrame(), 99, 322, Rgba{1, 2, 3, 4});
}

TEST_F(EglHeadlessViewTest, WithoutAutoresizeBoundsLeaveTheSurface) {
    // Ignoring the bounds counts as success, not as a failure to resize.
    ASSERT_TRUE(View().SetBounds(100.0f, 100.0f));
    EXPECT_EQ(View().SurfaceWidth(), 320.0f);
    EXPECT_EQ(View().SurfaceHeight(), 480.0f);
}

TEST_F(EglHeadlessViewTest, OversizedSurfaceFailsWithoutLeftovers) {
    View().SetAutoresizesSurface(true);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_OES, &maxSize);
    ASSERT_GT(maxSize, 0);
    // Someone else's renderbuffer is bound and must be bound again after.
    GLuint spare = 0;
    glGenRenderbuffersOES(1, &spare);
    // Binding it makes the view's own renderbuffer no longer the current one, so the check after
    // the failure can tell a restored binding from one left at 0.
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, spare);

    // Twice the largest width GL allows cannot get storage. The view must then hold no names at
    // all, rather than a half-built framebuffer.
    EXPECT_FALSE(View().SetBounds(static_cast<float>(maxSize) * 2.0f, 10.0f));
    EXPECT_EQ(View().Renderbuffer(), 0u);
    EXPECT_EQ(View().Framebuffer(), 0u);
    EXPECT_EQ(static_cast<GLuint>(Binding(GL_RENDERBUFFER_BINDING_OES)), spare);
    // Deleting a bound renderbuffer also sets the binding back to 0, so the view starts the next
    // surface from there.
    glDeleteRenderbuffersOES(1, &spare);
    // Sensible bounds bring the surface back.
    ASSERT_TRUE(View().SetBounds(16.0f, 16.0f));
    EXPECT_NE(View().Framebuffer(), 0u);
}

TEST_F(EglHeadlessViewTest, SwapPresentsOnItsOwnContextAndRestoresTheCaller) {
    ClearTo(7, 8, 9, 255);
    CapturedFrame presented;
    bool hookSawOwnContext = false;
    // The frame is read inside the hook, where the view's context should be current although the
    // caller had another one.
    View().SetPresentHook([&](EglHeadlessView& view) {
        hookSawOwnContext = view.IsCurrentContext();
        presented = view.ReadFrame();
    });
    void* other = CreateGLContext();
    ASSERT_NE(other, nullptr);
    // From here until the view's context is set again, GL calls and binding queries concern the
    // other context.
    SetCurrentGLContext(other);

    View().SwapBuffers();

    EXPECT_TRUE(hookSawOwnContext);
    EXPECT_EQ(eglGetCurrentContext(), other);
    // Bindings belong to a context, and nothing was bound in this one; another value would mean
    // the swap had bound its renderbuffer here.
    EXPECT_EQ(static_cast<GLuint>(Binding(GL_RENDERBUFFER_BINDING_OES)), 0u) << "other context's binding";
    ExpectFrameFilled(presented, 320, 480, Rgba{7, 8, 9, 255});
    // The view's binding can only be queried with its own context current. This also takes the
    // other context off the thread before it is destroyed.
    View().SetCurrentContext();
    EXPECT_EQ(static_cast<GLuint>(Binding(GL_RENDERBUFFER_BINDING_OES)), View().Renderbuffer())
        << "the presented renderbuffer stays bound";
    DestroyGLContext(other);
}

TEST_F(EglHeadlessViewTest, ClearCurrentContextLeavesNone) {
    EXPECT_TRUE(View().IsCurrentContext());
    View().ClearCurrentContext();
    EXPECT_FALSE(View().IsCurrentContext());
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    View().SetCurrentContext();
    EXPECT_TRUE(View().IsCurrentContext());
}

class Rgb565ViewTest : public EglPlatformFixture {
protected:
    // SetUp reads the options after the constructor has run, so a change made later than this
    // would come too late.
    Rgb565ViewTest() { mOptions.colorFormat = EglColorFormat::Rgb565; }
};

struct Rgb565Row {
    std::string name;
    Rgba clear;
    Rgba expected;
};

TEST_F(Rgb565ViewTest, KeepsSixteenBitColours) {
    EXPECT_EQ(Binding(GL_RED_BITS), 5);
    EXPECT_EQ(Binding(GL_GREEN_BITS), 6);
    EXPECT_EQ(Binding(GL_BLUE_BITS), 5);
    // Red and blue keep 5 bits and green 6. 0x84 becomes 16 of 31 and reads back as 0x84, and 0x82
    // becomes 32 of 63 and reads back as 0x82. A value of 1 is about 0.12 or 0.25 of a step and
    // rounds to 0.
    const Rgb565Row rows[] = {
        {"pure red", {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"representable grey", {0x84, 0x82, 0x84, 255}, {0x84, 0x82, 0x84, 255}},
        {"below one step is lost", {1, 1, 1, 255}, {0, 0, 0, 255}},
        {"no alpha channel reads opaque", {0, 0, 0, 0}, {0, 0, 0, 255}},
    };
    for (const Rgb565Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearTo(row.clear.r, row.clear.g, row.clear.b, row.clear.a);
        EXPECT_EQ(CountPixelsOtherThan(View().ReadFrame(), row.expected), 0);
    }
}

class DepthViewTest : public EglPlatformFixture {
protected:
    DepthViewTest() { mOptions.depthFormat = GL_DEPTH_COMPONENT16_OES; }
};

TEST_F(DepthViewTest, AttachesADepthBuffer) {
    EXPECT_NE(View().DepthBuffer(), 0u);
    EXPECT_GT(Binding(GL_DEPTH_BITS), 0);
    // A depth buffer of another size than the colour buffer would leave the framebuffer
    // incomplete.
    EXPECT_EQ(glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
}

// Uses no fixture, since its SetUp asserts that the platform was created. The width of 0 alone
// makes the bounds empty, and the message must name the size as 0x480.
TEST(EglHeadlessViewCreateTest, EmptyBoundsGiveNoViewAndSayWhy) {
    std::string error;
    auto platform = EglHeadlessPlatform::Create(EglViewOptions{0.0f, 480.0f, EglColorFormat::Rgba8, 0}, error);
    EXPECT_EQ(platform, nullptr);
    EXPECT_NE(error.find("0x480"), std::string::npos) << error;
}

} // namespace
} // namespace Nuzo
