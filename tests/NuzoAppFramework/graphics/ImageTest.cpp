// Images on the recording GL: texture sizes, texture coordinates of
// sub-images and triangles, and blits that queue nothing.
#include "NuzoAppFramework/graphics/Image.h"

#include <memory>

#include "NuzoAppFramework/geometry/NuzoTransform2D.h"
#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

// StoredU undoes the packing of u into a signed integer, where 2048 steps make one whole texture
// width and -32768 stands for 0. A stored -32256 gives (-32256 + 32768) / 2048 = 0.25. The tests
// read Vertices straight after the blit, while the batch is still queued.
class ImageTest : public RecordingRendererFixture {
protected:
    // Texture coordinate as stored in the batch, back to a fraction.
    static float StoredU(int vertex) { return (Vertices[vertex].u + 32768) / 2048.0f; }
};

TEST_F(ImageTest, TextureSizeFollowsThePowerOfTwoRuleUnlessNpotIsAvailable) {
    struct Row {
        const char* name;
        const char* extensions;
        int w, h;
        int textureW, textureH;
    } const rows[] = {
        {"100 x 50 without NPOT", "GL_OES_framebuffer_object", 100, 50, 128, 64},
        {"10 x 10 without NPOT is at least 16", "GL_OES_framebuffer_object", 10, 10, 16, 16},
        {"100 x 50 with NPOT", "GL_OES_framebuffer_object GL_APPLE_texture_2D_limited_npot", 100, 50, 100, 50},
        {"10 x 10 with NPOT", "GL_APPLE_texture_2D_limited_npot", 10, 10, 10, 10},
    };
    // One buffer of the largest size serves every row; the 10 x 10 images read just its beginning.
    const std::vector<uint32_t> pixels(100 * 50, 0xFFFFFFFF);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        mGl.extensions = row.extensions;
        // Without this the uploads of earlier rows would still be counted and the check for
        // exactly one would fail from the second row on.
        mGl.ClearRecords();
        Image image(PIXEL_FORMAT_RGBA8888, row.w, row.h, pixels.data());

        const auto uploads = mGl.CallsNamed("glTexImage2D");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].args[3], row.textureW);
        EXPECT_EQ(uploads[0].args[4], row.textureH);
        const bool exact = row.textureW == row.w && row.textureH == row.h;
        // Argument 8 is the pixel pointer, recorded as a number, so 0 means null. A 100 x 50 image
        // in a 128 x 64 texture is allocated empty and then filled by a single glTexSubImage2D.
        EXPECT_EQ(uploads[0].args[8] != 0.0, exact) << "pixels go with the allocation only at the exact size";
        EXPECT_EQ(mGl.Count("glTexSubImage2D"), exact ? 0 : 1);
        // The used part of the texture ends here: 100 / 128 and 50 / 64 are both 0.78125, while an
        // exact size gives 1.
        EXPECT_FLOAT_EQ(image.mMaxU, float(row.w) / float(row.textureW));
        EXPECT_FLOAT_EQ(image.mMaxV, float(row.h) / float(row.textureH));
    }
}

TEST_F(ImageTest, TextureCreationRestoresBindingAndClampsItsEdges) {
    Image image(PIXEL_FORMAT_RGB565, 8, 8, nullptr);
    const auto binds = mGl.CallsNamed("glBindTexture");
    // The first bind selects the new texture, the second puts the old one back.
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_EQ(binds[1].args[1], 0.0) << "the binding found before is restored";
    int clamped = 0;
    for (auto const& call : mGl.CallsNamed("glTexParameteri"))
        clamped += call.args[2] == GL_CLAMP_TO_EDGE ? 1 : 0;
    // One call for each wrap direction; calls setting other values, such as filters, are not
    // counted.
    EXPECT_EQ(clamped, 2);
    const auto upload = mGl.CallsNamed("glTexImage2D").at(0);
    EXPECT_EQ(upload.args[6], double(GL_RGB));
    EXPECT_EQ(upload.args[7], double(GL_UNSIGNED_SHORT_5_6_5));
}

TEST_F(ImageTest, UnknownPixelFormatAllocatesNothing) {
    Image image(static_cast<PixelFormat>(9), 8, 8, nullptr);
    EXPECT_EQ(mGl.Count("glTexImage2D"), 0);
    // Ownership does not depend on whether storage was allocated.
    EXPECT_TRUE(image.mOwnsTexture);
}

TEST_F(ImageTest, SubImageMapsItsOffsetIntoTheParentsTexture) {
    Image parent(PIXEL_FORMAT_RGBA8888, 100, 50, nullptr);
    // The coordinates below assume the 128 x 64 texture, so the test stops here if the parent has
    // another size.
    ASSERT_FLOAT_EQ(parent.mMaxU, 100.0f / 128.0f);
    Image sub(&parent, 32, 0, 20, 10);
    EXPECT_EQ(sub.mTexture, parent.mTexture);
    // The sub-image borrows the texture. Being declared after its parent it is destroyed first, so
    // the texture outlasts it.
    EXPECT_FALSE(sub.mOwnsTexture);

    CritSectLock lock(GraphicsCritSect);
    sub.Blt(0, 0, TRect<int>(0, 0, 20, 10), Color::White, DRAW_MODE_NORMAL);
    ASSERT_EQ(VertexCount, 6);
    EXPECT_FLOAT_EQ(StoredU(0), 0.25f) << "32 / 100 x 100 / 128";
    // The right edge is (32 + 20) / 128 = 0.40625; one storage step of 1 / 2048 is allowed for
    // rounding.
    EXPECT_NEAR(StoredU(1), 52.0f / 128.0f, 1.0f / 2048.0f);
}

TEST_F(ImageTest, SubImageOfAMissingSheetDrawsWithoutATexturePicture) {
    Image orphan(nullptr, 4, 4, 8, 8);
    // With no parent there is no root size to scale by, yet the blit must still queue its two
    // triangles.
    EXPECT_EQ(orphan.mRootWidth, 0);
    EXPECT_FALSE(orphan.mOwnsTexture);
    CritSectLock lock(GraphicsCritSect);
    orphan.Blt(0, 0, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(VertexCount, 6);
}

TEST_F(ImageTest, MirroredBlitSwapsTheTextureEdges) {
    Image image(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    CritSectLock lock(GraphicsCritSect);
    // A 16 x 16 image fills its texture, so the edges are exactly 0 and 1. Mirrored, the first
    // vertex takes the right edge and the second the left.
    image.FastBlt(0, 0, TRect<int>(0, 0, 16, 16), Color::White, DRAW_MODE_NORMAL, true);
    EXPECT_FLOAT_EQ(StoredU(0), 1.0f);
    EXPECT_FLOAT_EQ(StoredU(1), 0.0f);
}

TEST_F(ImageTest, TriangleTextureCoordinatesAreCutToWholePixels) {
    Image image(PIXEL_FORMAT_RGBA8888, 10, 10, nullptr); // 16 x 16 texture
    const TriVertex tri[1][3] = {{{0, 0, 0.999f, 0.0f, 0}, {1, 0, 0.5f, 0.0f, 0}, {0, 1, 0.0f, 1.0f, 0}}};
    CritSectLock lock(GraphicsCritSect);
    // Scaled by the image size, 0.999 x 10 = 9.99 is cut to 9 and 0.5 x 10 gives 5; rounding
    // instead would give 10, a column past the image. Positions are stored in sixteenths, so the
    // offset (3, 4) becomes (48, 64).
    image.BltTrianglesTex(tri, 1, TRect<int>(), Color::White, DRAW_MODE_NORMAL, 3.0f, 4.0f, true);
    ASSERT_EQ(VertexCount, 3);
    EXPECT_FLOAT_EQ(StoredU(0), 9.0f / 16.0f) << "column 9, not a fraction of column 10";
    EXPECT_FLOAT_EQ(StoredU(1), 5.0f / 16.0f);
    EXPECT_EQ(Vertices[0].x, 3 * 16) << "moved by the offset";
    EXPECT_EQ(Vertices[0].y, 4 * 16);
}

TEST_F(ImageTest, TransparentColourQueuesNothing) {
    Image image(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    // The colour channels stay at 255, so alpha alone must make each blit return early.
    const Color clear(255, 255, 255, 0);
    const TRect<int> src(0, 0, 16, 16);
    CritSectLock lock(GraphicsCritSect);
    image.Blt(0, 0, src, clear, DRAW_MODE_NORMAL);
    image.BltF(0.5f, 0.5f, src, clear, DRAW_MODE_NORMAL);
    image.BltMirror(0, 0, src, clear, DRAW_MODE_NORMAL);
    image.StretchBlt(TRect<int>(0, 0, 32, 32), src, src, clear, DRAW_MODE_NORMAL, false, false);
    image.BltRotated(0, 0, src, src, clear, DRAW_MODE_NORMAL, 1.0, 8, 8, false);
    image.BltTransformed(nullptr, clear, DRAW_MODE_NORMAL, src, NuzoMatrix3(), true, 0, 0, false);
    EXPECT_EQ(VertexCount, 0);
}

TEST_F(ImageTest, BlitUnderTheTransformStackGoesThroughItsTop) {
    Image image(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
    // The translation adds to the blit position: (10 + 100, 20 + 50) = (110, 70), stored in
    // sixteenths. The fixture's TearDown empties the stack, so the next test starts without it.
    gTransformStack.push_back(NuzoTransform2D::Translation(100.0f, 50.0f));
    CritSectLock lock(GraphicsCritSect);
    image.Blt(10, 20, TRect<int>(0, 0, 16, 16), Color::White, DRAW_MODE_NORMAL);
    ASSERT_EQ(VertexCount, 6);
    EXPECT_EQ(Vertices[0].x, 110 * 16);
    EXPECT_EQ(Vertices[0].y, 70 * 16);
}

TEST_F(ImageTest, CelGridOfZeroCountsAsOne) {
    Image image(PIXEL_FORMAT_RGBA8888, 40, 20, nullptr);
    // Taken literally, a zero here would be a division by zero in the cel size.
    image.mNumCols = 0;
    image.mNumRows = 0;
    EXPECT_EQ(image.GetCelWidth(), 40);
    EXPECT_EQ(image.GetCelRect(0), TRect<int>(0, 0, 40, 20));
    image.mNumCols = 4;
    image.mNumRows = 2;
    // Cels are 40 / 4 by 20 / 2, so 10 x 10. Index 5 counts along rows: column 5 % 4 = 1, row 5 /
    // 4 = 1, hence the corner (10, 10).
    EXPECT_EQ(image.GetCelRect(5), TRect<int>(10, 10, 10, 10));
}

} // namespace
} // namespace Nuzo
