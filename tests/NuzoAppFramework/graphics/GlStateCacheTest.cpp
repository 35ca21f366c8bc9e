// SetupDraw: which state changes reach GL, and which of them flush the batch.
#include "NuzoAppFramework/graphics/GlStateCache.h"

#include <memory>

#include "NuzoAppFramework/graphics/Image.h"
#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

// Supplies two images with textures of their own, so tests can switch between textures as well as
// between draw modes. A quad is six vertices, which is how the counts below are reached.
class GlStateCacheTest : public RecordingRendererFixture {
protected:
    void SetUp() override {
        RecordingRendererFixture::SetUp();
        mImage = std::make_unique<Image>(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
        mOther = std::make_unique<Image>(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
        // Drops what setting up recorded, so that counts in the tests start from zero.
        mGl.ClearRecords();
    }

    void TearDown() override {
        // Destroying an image deletes its texture through GL, so both go before the base fixture
        // is torn down.
        mImage.reset();
        mOther.reset();
        RecordingRendererFixture::TearDown();
    }

    // A textured quad of the image through the whole drawing path.
    void DrawQuad(Image* image, int drawMode) {
        // Drawing touches the shared batch and GL state, so the lock is held for the whole blit.
        CritSectLock lock(GraphicsCritSect);
        image->Blt(0, 0, TRect<int>(0, 0, 4, 4), Color::White, drawMode);
    }

    std::unique_ptr<Image> mImage;
    std::unique_ptr<Image> mOther;
};

TEST_F(GlStateCacheTest, DrawModeSwitchFlushesAndSwitchingBackToTheSameModeDoesNot) {
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);
    DrawQuad(mImage.get(), DRAW_MODE_ADDITIVE);
    EXPECT_EQ(mGl.Count("glDrawArrays"), 1) << "the normal quad went out before the blend change";
    DrawQuad(mImage.get(), DRAW_MODE_ADDITIVE);
    EXPECT_EQ(mGl.Count("glDrawArrays"), 1) << "same mode: still batched";
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 2u);
    EXPECT_EQ(mGl.draws[0].blendDest, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(mGl.draws[1].blendDest, static_cast<GLenum>(GL_ONE));
    // Both additive quads share one draw: 2 x 6 vertices.
    EXPECT_EQ(mGl.draws[1].count, 12);
    // Normal blending was already in effect at the start, so only the change to additive reaches
    // GL.
    EXPECT_EQ(mGl.Count("glBlendFunc"), 1);
}

TEST_F(GlStateCacheTest, AnotherTextureFlushesAndRebinds) {
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);
    DrawQuad(mOther.get(), DRAW_MODE_NORMAL);
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 2u);
    EXPECT_EQ(mGl.draws[0].texture, mImage->mTexture);
    EXPECT_EQ(mGl.draws[0].count, 12);
    EXPECT_EQ(mGl.draws[1].texture, mOther->mTexture);
    // One bind for each image; the second draw of the first image finds its texture already bound.
    EXPECT_EQ(mGl.Count("glBindTexture"), 2);
}

TEST_F(GlStateCacheTest, UntexturedDrawUnbindsOnceAndTexturedDrawRebinds) {
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);
    // The first of these calls unbinds the texture and the second finds nothing to do, so the
    // binds are image, 0, image.
    SetupDraw(nullptr, DRAW_MODE_NORMAL, true);
    SetupDraw(nullptr, DRAW_MODE_NORMAL, true);
    EXPECT_TRUE(NoTextureBound);
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);

    const auto binds = mGl.CallsNamed("glBindTexture");
    ASSERT_EQ(binds.size(), 3u);
    EXPECT_EQ(binds[1].args[1], 0.0);
    EXPECT_EQ(binds[2].args[1], double(mImage->mTexture));
}

TEST_F(GlStateCacheTest, SubImageFilterChangeIsSetOnceOnTheSharedTextureAndRecordedOnBoth) {
    Image sub(mImage.get(), 4, 4, 8, 8);
    // Puts the shared texture on nearest filtering first, so that the request for linear filtering
    // below is a real change.
    SetupDraw(mImage.get(), DRAW_MODE_NORMAL, false);
    ASSERT_FALSE(mImage->mLinearFilter);
    mGl.ClearRecords();

    SetupDraw(&sub, DRAW_MODE_NORMAL, true);
    SetupDraw(&sub, DRAW_MODE_NORMAL, true);

    const auto filters = mGl.CallsNamed("glTexParameteri");
    ASSERT_EQ(filters.size(), 2u) << "min and mag filter, once";
    EXPECT_EQ(filters[0].args[2], double(GL_LINEAR));
    // The filter belongs to the texture, not to the image object. Were the parent's flag left
    // false, its next linear draw would set the filter again for nothing.
    EXPECT_TRUE(mImage->mLinearFilter);
    EXPECT_TRUE(sub.mLinearFilter);
    EXPECT_EQ(mGl.Count("glBindTexture"), 0) << "the sub-image shares the bound texture";
}

TEST_F(GlStateCacheTest, DeletingTheBoundTextureMakesTheNextDrawRebindItsName) {
    // GL hands a deleted name out again; the cache must not take the new
    // texture as already bound.
    DrawQuad(mImage.get(), DRAW_MODE_NORMAL);
    // Read the name now, because the image is gone after the reset.
    const unsigned name = mImage->mTexture;
    mImage.reset();
    EXPECT_EQ(mGl.Count("glDrawArrays"), 1) << "queued quads drew before their texture went";
    Image reused(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    // Imitates GL giving the deleted name to a new texture.
    reused.mTexture = name;
    mGl.ClearRecords();

    DrawQuad(&reused, DRAW_MODE_NORMAL);
    // A cache that still remembered the old name would skip this bind and the count would be 0.
    EXPECT_EQ(mGl.Count("glBindTexture"), 1);
}

TEST_F(GlStateCacheTest, InitializeContextDecodesFixedPointTextureCoordinates) {
    InitializeContext();
    const auto scales = mGl.CallsNamed("glScalef");
    const auto translations = mGl.CallsNamed("glTranslatef");
    ASSERT_EQ(scales.size(), 1u);
    ASSERT_EQ(translations.size(), 1u);
    // Stored coordinates decode as (u + 32768) / 2048, so -32768 is 0 and -30720 is 1, the far
    // edge of the texture.
    EXPECT_EQ(scales[0].args[0], 1.0 / 2048.0);
    EXPECT_EQ(translations[0].args[0], 32768.0);
    const auto pointers = mGl.CallsNamed("glVertexPointer");
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].args[2], 8.0) << "stride of one batch entry";
    EXPECT_FALSE(gGLTextureEnabled);
    EXPECT_TRUE(NoTextureBound);
}

} // namespace
} // namespace Nuzo
