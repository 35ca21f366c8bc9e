// Render-target images on the recording GL: sizes, ids, target switches and
// the texture parameters.
#include "NuzoAppFramework/graphics/MemoryImage.h"

#include <memory>

#include "NuzoAppFramework/graphics/DDImage.h"
#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

class MemoryImageTest : public RecordingRendererFixture {
protected:
    // Fills a small red rectangle through a short-lived Graphics. The tests look at the GL calls
    // this causes, not at the pixels.
    void DrawInto(MemoryImage* target) {
        Graphics g(target);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 4, 4);
    }
    // Framebuffer names in the order they were bound, so a repeated, missing or misplaced switch
    // shows up in a plain comparison.
    std::vector<double> FramebufferBinds() const {
        std::vector<double> bound;
        for (auto const& call : mGl.CallsNamed("glBindFramebufferOES"))
            bound.push_back(call.args[1]);
        return bound;
    }
};

TEST_F(MemoryImageTest, CreateMakesAPowerOfTwoTargetOfTheFormat) {
    struct Row {
        const char* name;
        int w, h;
        int format;
        int textureW, textureH;
        PixelFormat pixelFormat;
        GLenum glType;
    } const rows[] = {
        {"screen-sized, default format", 320, 480, 0, 512, 512, PIXEL_FORMAT_RGBA4444, GL_UNSIGNED_SHORT_4_4_4_4},
        {"-1 also means the default", 20, 20, -1, 32, 32, PIXEL_FORMAT_RGBA4444, GL_UNSIGNED_SHORT_4_4_4_4},
        {"small, at least 16", 10, 10, PIXEL_FORMAT_RGBA8888, 16, 16, PIXEL_FORMAT_RGBA8888, GL_UNSIGNED_BYTE},
        {"never NPOT, whatever GL offers", 100, 50, PIXEL_FORMAT_RGB565, 128, 64, PIXEL_FORMAT_RGB565, GL_UNSIGNED_SHORT_5_6_5},
    };
    // Offered for all rows on purpose: a plain Image of 100 x 50 would take its exact size under
    // this extension, while a target still gets 128 x 64.
    mGl.extensions = "GL_APPLE_texture_2D_limited_npot";
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        mGl.ClearRecords();
        MemoryImage image;
        image.Create(row.w, row.h, static_cast<PixelFormat>(row.format));
        EXPECT_EQ(image.mTextureWidth, row.textureW);
        EXPECT_EQ(image.mTextureHeight, row.textureH);
        // Both 0 and -1 must come out as a real format, since the upload type below depends on it.
        EXPECT_EQ(image.mPixelFormat, row.pixelFormat);
        EXPECT_FLOAT_EQ(image.mMaxU, float(row.w) / float(row.textureW));
        EXPECT_FLOAT_EQ(image.mMaxV, float(row.h) / float(row.textureH));
        const auto upload = mGl.CallsNamed("glTexImage2D").at(0);
        EXPECT_EQ(upload.args[3], row.textureW);
        EXPECT_EQ(upload.args[7], double(row.glType));
        // Clipping follows the requested size, not the texture: 320 x 480 inside 512 x 512 leaves
        // the rest out of reach.
        EXPECT_EQ(Graphics(&image).mClipRect, TRect<int>(0, 0, row.w, row.h));
    }
}

TEST_F(MemoryImageTest, CreateClearsTheNewTargetAndClampsItsEdges) {
    MemoryImage image;
    image.Create(64, 64, PIXEL_FORMAT_RGBA8888);
    // GL leaves storage allocated without pixels undefined, so a target needs a clear before
    // anything is blended onto it.
    EXPECT_EQ(mGl.Count("glClear"), 1);
    EXPECT_EQ(mGl.Count("glFramebufferTexture2DOES"), 1);
    // Filters are set through the same GL function, so just the two wrap parameters are collected.
    // Comparing the whole list also fails if one of them is missing or set twice.
    std::vector<double> wraps;
    for (auto const& call : mGl.CallsNamed("glTexParameteri"))
        if (call.args[1] == GL_TEXTURE_WRAP_S || call.args[1] == GL_TEXTURE_WRAP_T)
            wraps.push_back(call.args[2]);
    EXPECT_EQ(wraps, (std::vector<double>{GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}))
        << "repeat would bleed the opposite edge in under linear filtering";
}

TEST_F(MemoryImageTest, TargetsGetConsecutiveIdsAndSwitchOnlyWhenTheTargetChanges) {
    MemoryImage first;
    MemoryImage second;
    first.Create(32, 32, PIXEL_FORMAT_RGBA8888);
    second.Create(32, 32, PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(second.mUniqueId, first.mUniqueId + 1);
    // Creating a target binds framebuffers too; those binds must not mix with the ones made by
    // drawing.
    mGl.ClearRecords();

    DrawInto(&first);
    DrawInto(&first);
    DrawInto(&second);
    DrawInto(&first);
    // Four draws give three binds, because the second draw finds its target already current.
    EXPECT_EQ(FramebufferBinds(),
              (std::vector<double>{double(first.mFrameBuffer), double(second.mFrameBuffer), double(first.mFrameBuffer)}));
}

TEST_F(MemoryImageTest, ScreenDrawAfterATargetRebindsTheScreenAndItsProjection) {
    MemoryImage target;
    target.Create(32, 32, PIXEL_FORMAT_RGBA8888);
    DrawInto(&target);
    // Confirms that the target is current; otherwise the screen draw below would have nothing to
    // switch.
    EXPECT_EQ(CurrentRenderTargetLogicalWidth, 32);
    mGl.ClearRecords();

    Graphics screen;
    screen.FillRect(0, 0, 4, 4);
    EXPECT_EQ(FramebufferBinds(), (std::vector<double>{kScreenFramebuffer}));
    const auto orthos = mGl.CallsNamed("glOrthof");
    ASSERT_EQ(orthos.size(), 1u);
    // glOrthof takes left, right, bottom, top: bottom 480 and top 0 put the origin at the upper
    // left.
    EXPECT_EQ(orthos[0].args, (std::vector<double>{0, 320, 480, 0, 1, -1})) << "y grows downwards on the screen";
    EXPECT_EQ(CurrentRenderTargetLogicalWidth, 320);
    // A second draw on the same screen must find everything in place and bind nothing.
    mGl.ClearRecords();
    screen.FillRect(0, 0, 4, 4);
    EXPECT_TRUE(FramebufferBinds().empty());
}

// A driver drawing on threads of its own would otherwise start the next
// target's drawing in a second queue that keeps its blocks long after.
TEST_F(MemoryImageTest, EverySwitchOfTargetFirstWaitsUntilWhatWasQueuedIsDrawn) {
    MemoryImage target;
    target.Create(32, 32, PIXEL_FORMAT_RGBA8888);
    Graphics screen;
    // Makes the screen current before recording starts, so the binds counted later are just the
    // two switches under test.
    screen.FillRect(0, 0, 4, 4);
    mGl.ClearRecords();

    screen.FillRect(0, 0, 4, 4);
    DrawInto(&target);
    screen.FillRect(0, 0, 4, 4);
    int binds = 0;
    // Replays the recorded calls in order: a draw raises the flag, a finish lowers it, and it must
    // be down at each bind. A finish that comes before the last draw does not help, as that draw
    // raises the flag again.
    bool drawnSinceFinish = false;
    for (RecordedCall const& call : mGl.calls) {
        if (call.name == "glDrawArrays") drawnSinceFinish = true;
        if (call.name == "glFinish") drawnSinceFinish = false;
        if (call.name == "glBindFramebufferOES") {
            ++binds;
            EXPECT_FALSE(drawnSinceFinish) << "switch " << binds << " came before the queued drawing was done";
        }
    }
    // Without this count the loop would also pass if no switch happened at all.
    EXPECT_EQ(binds, 2) << "to the target and back to the screen";
}

TEST_F(MemoryImageTest, TargetProjectionSpansTheWholeTextureWithYUp) {
    MemoryImage target;
    target.Create(20, 10, PIXEL_FORMAT_RGBA8888);
    // Leaves the new target, so that drawing into it has to set projection and viewport again
    // after the records are cleared.
    SwitchToMainContext();
    mGl.ClearRecords();
    DrawInto(&target);
    const auto orthos = mGl.CallsNamed("glOrthof");
    ASSERT_EQ(orthos.size(), 1u);
    // A 20 x 10 target has a 32 x 16 texture. Bottom 0 and top 16 make y grow upwards, the reverse
    // of the screen, and the equal viewport keeps one unit to one pixel.
    EXPECT_EQ(orthos[0].args, (std::vector<double>{0, 32, 0, 16, 1, -1}));
    EXPECT_EQ(mGl.CallsNamed("glViewport").at(0).args, (std::vector<double>{0, 0, 32, 16}));
}

TEST_F(MemoryImageTest, DeletingTheBoundTargetThenDrawingOnTheScreenBindsTheScreen) {
    auto target = std::make_unique<MemoryImage>();
    target->Create(32, 32, PIXEL_FORMAT_RGBA8888);
    DrawInto(target.get());
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0, which is not the
    // screen's 77 here. The renderer must therefore not take the screen as bound and skip the next
    // bind.
    target.reset();
    EXPECT_EQ(mGl.Count("glDeleteFramebuffersOES"), 1);
    EXPECT_EQ(mGl.Count("glDeleteTextures"), 1);
    mGl.ClearRecords();

    Graphics screen;
    screen.FillRect(0, 0, 4, 4);
    EXPECT_EQ(FramebufferBinds(), (std::vector<double>{kScreenFramebuffer}));
}

TEST_F(MemoryImageTest, SecondCreateReplacesTheFirstTarget) {
    MemoryImage image;
    image.Create(32, 32, PIXEL_FORMAT_RGBA8888);
    // Both names are copied now because the second Create overwrites the members.
    const unsigned firstFramebuffer = image.mFrameBuffer;
    const unsigned firstTexture = image.mTexture;
    image.Create(64, 64, PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(mGl.CallsNamed("glDeleteFramebuffersOES").at(0).args[1], double(firstFramebuffer));
    EXPECT_EQ(mGl.CallsNamed("glDeleteTextures").at(0).args[1], double(firstTexture));
    EXPECT_EQ(image.mTextureWidth, 64);
}

TEST_F(MemoryImageTest, LoadedImageIsATextureThatNeverBecomesATarget) {
    DDImage loaded(PIXEL_FORMAT_RGBA8888, 8, 8, nullptr);
    // An id and framebuffer of 0 mean the image has no target of its own, so drawing through it
    // causes no switch.
    EXPECT_EQ(loaded.mUniqueId, 0);
    EXPECT_EQ(loaded.mFrameBuffer, 0u);
    EXPECT_EQ(mGl.Count("glGenFramebuffersOES"), 0);
    Graphics g(&loaded);
    g.FillRect(0, 0, 2, 2);
    EXPECT_EQ(mGl.Count("glBindFramebufferOES"), 0) << "id 0 is the screen, which is bound already";
}

} // namespace
} // namespace Nuzo
