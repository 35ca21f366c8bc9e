// The SDL game view's surface follows its geometry in a real X window: a
// locked view keeps its first surface, an unlocked one rebuilds it at the
// rounded size of new bounds, bound, with viewport and scissor over it, and
// tells the listener. Without a display the test runs itself under Xvfb.
#include <SDL.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "NuzoAppFramework/shell/GlExtensions.h"
#include "platform/sdl/SdlGameView.h"
#include "tests/support/XvfbRerun.h"

using namespace Nuzo;

namespace {

struct CountingListener : SurfaceResizeListener {
    void DidResizeSurface(GameViewGeometry&) override { ++notices; }
    int notices = 0;
};

void ExpectFullSurfaceBound(SdlGameView& view, int width, int height) {
    view.SetCurrentContext();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    EXPECT_EQ(static_cast<GLuint>(framebuffer), view.Framebuffer());
    EXPECT_EQ(glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(scissor[2], width);
    EXPECT_EQ(scissor[3], height);
}

} // namespace

TEST(GameViewWindow, OnlyAnUnlockedViewRebuildsItsSurfaceForNewBounds) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::string error;
        SdlViewOptions options;
        options.scale = 1;
        std::unique_ptr<SdlGameView> view = SdlGameView::Create(options, error);
        ASSERT_TRUE(view) << error;
        GameViewGeometry& geometry = view->Geometry();
        CountingListener listener;
        geometry.SetResizeListener(&listener);
        geometry.SetAutoresizesSurface(true);
        ExpectFullSurfaceBound(*view, 320, 480);

        geometry.SetLockBounds(true);
        geometry.SetBounds({0, 0, 160, 240});
        EXPECT_FLOAT_EQ(geometry.SurfaceWidth(), 320);
        EXPECT_EQ(listener.notices, 0);

        geometry.SetLockBounds(false);
        geometry.SetBounds({0, 0, 159.6f, 240.2f});
        EXPECT_FLOAT_EQ(geometry.SurfaceWidth(), 160);
        EXPECT_FLOAT_EQ(geometry.SurfaceHeight(), 240);
        EXPECT_EQ(listener.notices, 1);
        ExpectFullSurfaceBound(*view, 160, 240);
        // A frame still reaches the window from the smaller surface.
        view->SwapBuffers();
    }
    SDL_Quit();
}
