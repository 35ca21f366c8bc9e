// The renderer on the real headless surface (Mesa, OpenGL ES 1.1, 320 x 480,
// 8-bit channels): read-back pixels compared within 1 per channel.
#include <GLES/gl.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <thread>

#include "NuzoAppFramework/graphics/AnimInfo.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {

// Draws small pictures whose pixels can be worked out by hand and compares what the surface gives
// back with those values. A test makes its images with MakeImage or as a MemoryImage target, draws
// them inside the callback of RenderFrame and checks the CapturedFrame that comes out. Many checks
// sit on both sides of an edge, so that a picture shifted or stretched by one pixel fails. Places
// nothing was drawn to read back as transparent black, which is kNothing. One test changes the
// display sizes and rotation, one swaps the GL calls for a recorder, and one uploads from a second
// thread.
constexpr Rgba kNothing{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};

class RendererPixelTest : public HeadlessRendererFixture {
protected:
    struct Fill {
        TRect<int> rect;
        Color colour;
    };
    // Fills rectangles of a render target through a context on it.
    static void FillTarget(MemoryImage& target, std::initializer_list<Fill> fills) {
        // The context ends with this call, before the caller draws the target as a picture.
        Graphics g(&target);
        for (Fill const& fill : fills) {
            g.SetColor(fill.colour);
            g.FillRect(fill.rect);
        }
    }
};

TEST_F(RendererPixelTest, NormalBlendingCoversAndAdditiveBlendingAdds) {
    // Half-transparent red, premultiplied, over opaque grey 100.
    const auto image = MakeImage(4, 4, std::vector<Rgba>(16, Rgba{128, 0, 0, 128}));
    // An alpha of 128 leaves 127/255 of the grey, so normal red is 128 + 100 * 127/255, about 178,
    // and green and blue are about 50. Additive drawing keeps all of the grey: 128 + 100 = 228.
    // The fill reaches the same values from a colour that is not premultiplied, since 255 *
    // 128/255 is 128.
    struct Row {
        const char* name;
        int drawMode;
        bool useImage;
        Rgba expected;
    } const rows[] = {
        {"normal image", DRAW_MODE_NORMAL, true, {178, 50, 50, 255}},
        {"additive image", DRAW_MODE_ADDITIVE, true, {228, 100, 100, 255}},
        {"normal fill", DRAW_MODE_NORMAL, false, {178, 50, 50, 255}},
        {"additive fill", DRAW_MODE_ADDITIVE, false, {228, 100, 100, 255}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        const CapturedFrame frame = RenderFrame([&](Graphics& g) {
            g.SetColor(Color(100, 100, 100));
            g.FillRect(0, 0, 320, 480);
            // The mode changes only after the grey is laid down, so the background is the same 100
            // in each row.
            g.SetDrawMode(row.drawMode);
            if (row.useImage) {
                g.DrawImage(image.get(), 10, 10);
            } else {
                g.SetColor(Color(255, 0, 0, 128));
                g.FillRect(10, 10, 4, 4);
            }
        });
        EXPECT_PIXEL_NEAR(frame, 11, 11, row.expected);
        EXPECT_PIXEL_NEAR(frame, 20, 20, (Rgba{100, 100, 100, 255}));
    }
}

TEST_F(RendererPixelTest, ClipCutsPlainAndMirroredImages) {
    const auto strip = MakeImage(4, 1, {kRed, kGreen, kBlue, kWhite});
    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        // The clip starts one pixel inside the strip, so column 10 loses whatever lands there: red
        // in the plain strip, white in the mirrored one. Cutting the source first and mirroring
        // the rest would lose red both times.
        g.ClipRect(11, 0, 100, 100);
        g.DrawImage(strip.get(), 10, 10);
        g.DrawImageMirror(strip.get(), 10, 20, true);
    });
    const Rgba plain[] = {kNothing, kGreen, kBlue, kWhite, kNothing};
    const Rgba mirrored[] = {kNothing, kBlue, kGreen, kRed, kNothing};
    for (int i = 0; i < 5; ++i) {
        EXPECT_PIXEL_NEAR(frame, 10 + i, 10, plain[i]);
        EXPECT_PIXEL_NEAR(frame, 10 + i, 20, mirrored[i]);
    }
}

TEST_F(RendererPixelTest, NineSliceBoxTilesEdgesAndCentreIntoAnOddSize) {
    // 6 x 6 source: 2-pixel corners and 2-pixel tiles; every pixel its own colour.
    auto sourceColour = [](int sx, int sy) {
        return Rgba{std::uint8_t(30 + 40 * sx), std::uint8_t(30 + 40 * sy), 200, 255};
    };
    std::vector<Rgba> pixels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            pixels.push_back(sourceColour(x, y));
    const auto box = MakeImage(6, 6, pixels);
    // Across, the inner 7 pixels take tiles of 2, 2, 2 and 1; down, the inner 5 take 2, 2 and 1.
    const TRect<int> dest(20, 30, 11, 9); // inner 7 x 5: the last tiles are cut

    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImageBox(dest, box.get()); });

    // Destination offset to source offset along one side of length n.
    auto sourceOffset = [](int d, int n) { return d < 2 ? d : d >= n - 2 ? 4 + d - (n - 2) : 2 + (d - 2) % 2; };
    // The loops run one pixel past the box on each side, where nothing may be drawn. For width 11,
    // offset 8 is the lone column of the cut tile and maps to 2 + 6 % 2 = 2, while 9 and 10 are
    // the right corner and map to 4 and 5.
    for (int y = dest.mY - 1; y <= dest.mY + dest.mHeight; ++y) {
        for (int x = dest.mX - 1; x <= dest.mX + dest.mWidth; ++x) {
            const Rgba expected = dest.Contains(x, y) ? sourceColour(sourceOffset(x - dest.mX, dest.mWidth),
                                                                     sourceOffset(y - dest.mY, dest.mHeight))
                                                      : kNothing;
            EXPECT_PIXEL_NEAR(frame, x, y, expected);
        }
    }
}

TEST_F(RendererPixelTest, QuadCrossingTheClipIsCutByThePolygonClipper) {
    const auto solid = MakeImage(40, 40, std::vector<Rgba>(1600, kGreen));
    std::vector<Rgba> halves;
    for (int i = 0; i < 1600; ++i)
        halves.push_back(i % 40 < 20 ? kRed : kBlue);
    const auto twoColour = MakeImage(40, 40, halves);

    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        // The clip ends after x = 49, so it leaves 30 of the second picture's 40 columns.
        g.ClipRect(0, 0, 50, 200);
        // A diamond centred on (50, 50), its right half beyond the clip.
        g.DrawImageRotated(solid.get(), 30, 30, std::numbers::pi / 4, nullptr);
        // Unrotated, but crossing the clip: cut at x = 50 with u interpolated.
        g.DrawImageRotated(twoColour.get(), 20, 120, 0.0, nullptr);
    });
    EXPECT_PIXEL_NEAR(frame, 40, 50, kGreen);
    EXPECT_PIXEL_NEAR(frame, 49, 50, kGreen);
    // The diamond reaches 20 * sqrt(2), about 28.3, from its centre, counted as the sum of both
    // axis distances. The middle of this pixel is 4.5 + 19.5 = 24 away and so inside; that of (45,
    // 20) is 4.5 + 29.5 = 34 away and so outside.
    EXPECT_PIXEL_NEAR(frame, 45, 30, kGreen);
    EXPECT_PIXEL_NEAR(frame, 45, 20, kNothing) << "outside the diamond";
    // This pixel and the next lie inside the diamond, so only the clip can keep them empty.
    EXPECT_PIXEL_NEAR(frame, 50, 50, kNothing) << "beyond the clip";
    EXPECT_PIXEL_NEAR(frame, 60, 50, kNothing) << "beyond the clip";

    EXPECT_PIXEL_NEAR(frame, 25, 140, kRed);
    // Red and blue meet at x = 20 + 20 = 40. At the cut u must be 30/40 = 0.75; if the cut edge
    // kept u = 1, the whole picture would be squeezed into 30 columns, the colours would meet at x
    // = 35 and this pixel would be blue.
    EXPECT_PIXEL_NEAR(frame, 38, 140, kRed);
    EXPECT_PIXEL_NEAR(frame, 41, 140, kBlue);
    EXPECT_PIXEL_NEAR(frame, 49, 140, kBlue);
    EXPECT_PIXEL_NEAR(frame, 50, 140, kNothing);
}

TEST_F(RendererPixelTest, PictureDrawnIntoAMemoryImageComesBackUpright) {
    MemoryImage target;
    target.Create(50, 30, PIXEL_FORMAT_RGBA8888);
    // The squares sit in opposite corners, so a picture flipped along one axis would leave (100,
    // 100) empty.
    FillTarget(target, {{{0, 0, 10, 10}, Color(255, 0, 0)}, {{40, 20, 10, 10}, Color(0, 0, 255)}});
    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImage(&target, 100, 100); });
    EXPECT_PIXEL_NEAR(frame, 100, 100, kRed);
    EXPECT_PIXEL_NEAR(frame, 109, 109, kRed);
    EXPECT_PIXEL_NEAR(frame, 149, 129, kBlue);
    EXPECT_PIXEL_NEAR(frame, 140, 120, kBlue);
    EXPECT_PIXEL_NEAR(frame, 125, 115, kNothing) << "a new target is transparent";
    EXPECT_PIXEL_NEAR(frame, 150, 100, kNothing);
    EXPECT_PIXEL_NEAR(frame, 100, 130, kNothing);
}

TEST_F(RendererPixelTest, ClearingATargetAlsoRemovesWhatWasQueuedForIt) {
    MemoryImage target;
    target.Create(16, 16, PIXEL_FORMAT_RGBA8888);
    {
        // The fill and the clear share one context, so the fill may still wait in the batch when
        // Clear runs. Kept there, it would be drawn after the clear and the target would come back
        // red.
        Graphics g(&target);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 16, 16);
        g.Clear();
    }
    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImage(&target, 10, 10); });
    EXPECT_PIXEL_NEAR(frame, 15, 15, kNothing);
}

TEST_F(RendererPixelTest, RenderTargetEdgesDoNotBleedUnderLinearFiltering) {
    // A 16 x 16 target fills its texture exactly: red, with a blue right
    // column. Stretched with linear filtering, the left edge samples outside
    // the texture; repeat wrap would blend the blue column in there.
    MemoryImage target;
    target.Create(16, 16, PIXEL_FORMAT_RGBA8888);
    FillTarget(target, {{{0, 0, 15, 16}, Color(255, 0, 0)}, {{15, 0, 1, 16}, Color(0, 0, 255)}});
    const CapturedFrame frame =
        RenderFrame([&](Graphics& g) { g.DrawImage(&target, TRect<int>(100, 100, 64, 64), TRect<int>(0, 0, 16, 16)); });
    // The picture is stretched 4 times, so the middle of the first column samples at 0.5 / 4 =
    // 0.125 texels, short of the first texel's middle at 0.5. Linear filtering then gives a weight
    // of 0.375 to the texel beyond the edge, which must repeat the red and not bring in column 15.
    // The last column has the same weight beyond texel 15.
    EXPECT_PIXEL_NEAR(frame, 100, 130, kRed);
    EXPECT_PIXEL_NEAR(frame, 163, 130, kBlue);
}

TEST_F(RendererPixelTest, WorldRotationTurnsTheLogicalPictureAboutTheScreenCentre) {
    // Plus 90 sends the logical pixel (x, y) to (319 - y, x), so (10, 20) lands on (299, 10);
    // minus 90 sends it to (y, 479 - x), which is (20, 469).
    struct Row {
        const char* name;
        float degrees;
        DisplaySizes sizes;
        int x, y; // where the logical pixel (10, 20) lands
    } const rows[] = {
        {"upright", 0.0f, {320, 480, 320, 480}, 10, 20},
        {"plus 90, landscape", 90.0f, {480, 320, 320, 480}, 299, 10},
        {"minus 90, landscape", -90.0f, {480, 320, 320, 480}, 20, 469},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets the sizes, the renderer and the rotation anew, so none of them carries
        // over from the row before.
        SetDisplaySizes(row.sizes);
        InitGraphics();
        SetWorldRotation(row.degrees);
        const CapturedFrame frame = RenderFrame([](Graphics& g) {
            g.SetColor(Color(255, 255, 255));
            g.FillRect(10, 20, 1, 1);
        });
        EXPECT_PIXEL_NEAR(frame, row.x, row.y, kWhite);
        // A rectangle scaled or smeared by the rotation would colour more than one pixel.
        EXPECT_EQ(CountPixelsOtherThan(frame, kNothing), 1);
    }
}

TEST_F(RendererPixelTest, AnimatedImageShowsTheCelOfTheTime) {
    const Rgba celColours[] = {kRed, kGreen, kBlue, kWhite};
    std::vector<Rgba> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(celColours[x / 8]);
    const auto strip = MakeImage(32, 8, pixels);
    // Four columns make a cel 32 / 4 = 8 pixels wide, in step with the x / 8 above.
    strip->mNumCols = 4;
    strip->mAnimInfo = new AnimInfo();
    strip->mAnimInfo->mAnimType = AnimInfo::AnimType_PingPong;
    strip->mAnimInfo->mFrameDelay = 10;
    strip->mAnimInfo->Compute(4, 0, 0);

    // Frames 0 1 2 3 2 1, 10 ticks each: at 45 the animation is back on cel 2.
    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImageAnim(strip.get(), 50, 60, 45); });
    // Tick 45 is in step 4 of the six, counted from 0, which is cel 2, blue. Played forward only,
    // the 4 cels would repeat after 40 ticks and show cel 0, red.
    EXPECT_PIXEL_NEAR(frame, 50, 60, kBlue);
    EXPECT_PIXEL_NEAR(frame, 57, 67, kBlue);
    EXPECT_PIXEL_NEAR(frame, 58, 60, kNothing);
    EXPECT_PIXEL_NEAR(frame, 50, 68, kNothing);
}

// Mesa offers non-power-of-two textures (GL_OES_texture_npot): a picture's
// texture is its own size, with nothing around it.
TEST_F(RendererPixelTest, MesaTexturesTakeThePicturesOwnSize) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            pixels.push_back(x == 99 || y == 49 ? kBlue : kRed);
    // The recorder passes the calls on to the real GL, so the texture exists and can be drawn
    // below.
    RecordingGlCalls recorder(&RealGl());
    SetGlCalls(&recorder);
    const auto image = MakeImage(100, 50, pixels);
    // The recorder is a local object, so it has to be taken out of use before the test ends.
    SetGlCalls(nullptr);

    const auto uploads = recorder.CallsNamed("glTexImage2D");
    ASSERT_EQ(uploads.size(), 1u);
    // Arguments 3 and 4 of glTexImage2D are the width and the height. Padding to powers of two
    // would give 128 x 64 here, and 100/128 and 50/64, both about 0.78, for mMaxU and mMaxV.
    EXPECT_EQ(uploads[0].args[3], 100.0);
    EXPECT_EQ(uploads[0].args[4], 50.0);
    EXPECT_FLOAT_EQ(image->mMaxU, 1.0f);
    EXPECT_FLOAT_EQ(image->mMaxV, 1.0f);
    EXPECT_TRUE(recorder.CallsNamed("glTexSubImage2D").empty()) << "one upload of the whole picture";

    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImage(image.get(), 10, 10); });
    EXPECT_PIXEL_NEAR(frame, 10, 10, kRed);
    EXPECT_PIXEL_NEAR(frame, 108, 58, kRed);
    // Column 99 and row 49 of the picture are blue and land on x = 109 and y = 59, so a texture
    // coordinate that ended short would lose them.
    EXPECT_PIXEL_NEAR(frame, 109, 30, kBlue);
    EXPECT_PIXEL_NEAR(frame, 50, 59, kBlue);
    EXPECT_PIXEL_NEAR(frame, 110, 30, kNothing);
}

TEST_F(RendererPixelTest, TextureMadeOnALoadingThreadContextDrawsOnTheMainContext) {
    std::unique_ptr<Image> loaded;
    std::thread loader([&] {
        void* context = nullptr;
        {
            // A GL context is current for one thread only, so the loader needs its own before it
            // can make a texture.
            CritSectLock lock(GraphicsCritSect);
            context = CreateGLContext();
            SetCurrentGLContext(context);
        }
        // A failed ASSERT only leaves the lambda; loaded then stays empty, and the check after the
        // join ends the test.
        ASSERT_NE(context, nullptr);
        loaded = MakeImage(8, 8, std::vector<Rgba>(64, kGreen));
        CritSectLock lock(GraphicsCritSect);
        // Waits until the upload is complete, since another context is not otherwise sure to see
        // the finished texture. It needs the context still current, so it comes before the
        // destroy.
        glFinish();
        DestroyGLContext(context);
    });
    // After the join the loader's write to loaded is visible here without a lock.
    loader.join();
    ASSERT_TRUE(loaded);

    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImage(loaded.get(), 30, 40); });
    EXPECT_PIXEL_NEAR(frame, 30, 40, kGreen);
    EXPECT_PIXEL_NEAR(frame, 37, 47, kGreen);
    EXPECT_PIXEL_NEAR(frame, 38, 47, kNothing);
}

} // namespace
} // namespace Nuzo
