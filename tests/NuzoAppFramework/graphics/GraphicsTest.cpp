// The drawing context's geometry on the recording GL: clipping, mirroring,
// cels, fractional positions, rectangles, lines, state and chunking.
#include "NuzoAppFramework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "NuzoAppFramework/geometry/NuzoTransform2D.h"
#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

// Queued vertices in whole units, with texture u as a fraction.
struct QueuedVertex {
    float x, y, u;
};

// Gives each test a fresh context on the 320 x 480 screen and a 16 x 16 image. Tests mostly
// inspect the vertex queue before it is flushed, so a quad shows up as six vertices: index 0 is
// its top left, 1 its top right and 5 its bottom right.
class GraphicsTest : public RecordingRendererFixture {
protected:
    void SetUp() override {
        RecordingRendererFixture::SetUp();
        mImage = std::make_unique<Image>(PIXEL_FORMAT_RGBA8888, 16, 16, nullptr);
        mGl.ClearRecords();
    }
    void TearDown() override {
        // The image needs GL to delete its texture, so it goes before the base fixture is torn
        // down.
        mImage.reset();
        RecordingRendererFixture::TearDown();
    }

    // Positions are stored in sixteenths of a pixel, and u as a 16-bit value offset by 32768 with
    // 2048 steps to the whole texture. A stored x of 192 is 12 pixels; a stored u of -32768 is 0.
    static QueuedVertex Queued(int i) {
        return QueuedVertex{Vertices[i].x / 16.0f, Vertices[i].y / 16.0f, (Vertices[i].u + 32768) / 2048.0f};
    }
    // Bounds of everything queued: left, top, right, bottom.
    static TRect<int> QueuedBounds() {
        // The start values lie beyond any 16-bit position, so the first vertex replaces them. With
        // an empty queue they would remain, so something must be queued before calling this.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (int i = 0; i < VertexCount; ++i) {
            QueuedVertex v = Queued(i);
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
        }
        // The casts drop fractions, so the result suits only quads on whole pixels.
        return TRect<int>(int(left), int(top), int(right - left), int(bottom - top));
    }

    Graphics mG;
    std::unique_ptr<Image> mImage;
};

TEST_F(GraphicsTest, ImagePartlyLeftOfTheClipShowsTheRightPartOfItsSource) {
    // Four of the 16 columns fall left of the clip, which leaves 12 pixels starting at source
    // column 4.
    mG.DrawImage(mImage.get(), -4, 10);
    ASSERT_EQ(VertexCount, 6);
    EXPECT_FLOAT_EQ(Queued(0).x, 0.0f);
    EXPECT_FLOAT_EQ(Queued(1).x, 12.0f);
    EXPECT_FLOAT_EQ(Queued(0).u, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(Queued(1).u, 1.0f);
}

TEST_F(GraphicsTest, ImageWhollyOutsideTheClipMakesNoCall) {
    mG.ClipRect(0, 0, 50, 50);
    mG.DrawImage(mImage.get(), 60, 10);
    // The image spans x from -20 to -4, so it misses the clip on the left as the one above misses
    // it on the right.
    mG.DrawImageMirror(mImage.get(), -20, 10, true);
    EXPECT_EQ(VertexCount, 0);
    // Not even a bind or filter call is allowed, so the clip test has to come before any state is
    // set up.
    EXPECT_TRUE(mGl.calls.empty());
}

TEST_F(GraphicsTest, MirroredImageCutOnTheLeftLosesColumnsFromTheRightOfItsSource) {
    // Twelve source columns placed at -4 reach to x = 8, so four are cut. Mirrored, the left edge
    // would show column 12, and cutting four there moves it to column 8.
    mG.DrawImageMirror(mImage.get(), -4, 10, TRect<int>(0, 0, 12, 16), true);
    ASSERT_EQ(VertexCount, 6);
    EXPECT_FLOAT_EQ(Queued(0).x, 0.0f);
    EXPECT_FLOAT_EQ(Queued(1).x, 8.0f);
    // Source columns 0 to 8, turned round: the left edge shows column 8.
    EXPECT_FLOAT_EQ(Queued(0).u, 8.0f / 16.0f);
    EXPECT_FLOAT_EQ(Queued(1).u, 0.0f);
}

TEST_F(GraphicsTest, RequestsThatDrawNothing) {
    // A source rectangle that leaves the image is refused as a whole, not trimmed: 8 + 9 = 17
    // exceeds the 16 columns. The image is a single cel, so cel 1 and column 1 are already beyond
    // its grid.
    struct Row {
        const char* name;
        std::function<void(Graphics&, Image*)> draw;
    } const rows[] = {
        {"mirror source past the right edge", [](Graphics& g, Image* img) { g.DrawImageMirror(img, 0, 0, TRect<int>(8, 0, 9, 16), true); }},
        {"unmirrored source past the bottom", [](Graphics& g, Image* img) { g.DrawImageMirror(img, 0, 0, TRect<int>(0, 8, 8, 9), false); }},
        {"cel -1", [](Graphics& g, Image* img) { g.DrawImageCel(img, 0, 0, -1); }},
        {"cel beyond the grid", [](Graphics& g, Image* img) { g.DrawImageCel(img, 0, 0, 1); }},
        {"column beyond the grid", [](Graphics& g, Image* img) { g.DrawImageCel(img, 0, 0, 1, 0); }},
        {"missing image", [](Graphics& g, Image*) { g.DrawImage(nullptr, 0, 0); g.DrawImageBox(TRect<int>(0, 0, 9, 9), nullptr); }},
        {"fill with alpha 0", [](Graphics& g, Image*) { g.SetColor(Color(255, 0, 0, 0)); g.FillRect(0, 0, 10, 10); }},
        {"fill with width 0", [](Graphics& g, Image*) { g.FillRect(0, 0, 0, 10); }},
        {"outline with alpha 0", [](Graphics& g, Image*) { g.SetColor(Color(255, 0, 0, 0)); g.DrawRect(0, 0, 10, 10); }},
        {"polygon with alpha 0", [](Graphics& g, Image*) {
             const TPoint<int> points[] = {{0, 0}, {10, 0}, {0, 10}};
             g.SetColor(Color(255, 0, 0, 0));
             g.PolyFill(points, 3);
         }},
        {"polygon of two points", [](Graphics& g, Image*) {
             const TPoint<int> points[] = {{0, 0}, {10, 0}};
             g.PolyFill(points, 2);
         }},
        {"line wholly above the clip", [](Graphics& g, Image*) { g.ClipRect(0, 10, 100, 100); g.DrawLine(0, 2, 50, 5); }},
        {"box from a source of width 0", [](Graphics& g, Image* img) { g.DrawImageBox(TRect<int>(0, 0, 0, 16), TRect<int>(0, 0, 30, 30), img); }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // A new context for each row keeps the colour and clip set by one row from affecting the
        // next.
        Graphics g;
        row.draw(g, mImage.get());
        EXPECT_EQ(VertexCount, 0);
    }
}

TEST_F(GraphicsTest, FractionalWholeImageRoundsItsVisibleWidthAndSourceFormCutsIt) {
    mG.ClipRect(0, 0, 100, 100);
    // From 90.4 to the clip edge at 100 there are 9.6 columns. The whole-image form rounds that to
    // 10, while the form with a source rectangle cuts it to 9. The tolerance is one step of the
    // stored positions.
    mG.DrawImageF(mImage.get(), 90.4f, 0.0f);
    ASSERT_EQ(VertexCount, 6);
    EXPECT_NEAR(Queued(1).x - Queued(0).x, 10.0f, 1.0f / 16.0f) << "9.6 visible columns draw 10";
    // Empties the queue so that indices 0 and 1 refer to the next quad.
    FlushGraphics();

    mG.DrawImageF(mImage.get(), 90.4f, 0.0f, TRect<int>(0, 0, 16, 16));
    ASSERT_EQ(VertexCount, 6);
    EXPECT_NEAR(Queued(1).x - Queued(0).x, 9.0f, 1.0f / 16.0f) << "the source form draws 9";
}

TEST_F(GraphicsTest, OutlineCoversOneMorePixelThanItsSize) {
    mG.DrawRect(0, 0, 10, 5);
    // Four sides of one quad each, 4 x 6 vertices. The right and bottom sides lie at x + width and
    // y + height, hence 11 by 6.
    EXPECT_EQ(VertexCount, 24);
    EXPECT_EQ(QueuedBounds(), TRect<int>(0, 0, 11, 6));
}

TEST_F(GraphicsTest, LineIsClippedOntoTheClipEdge) {
    mG.ClipRect(0, 0, 100, 100);
    // The left end is moved along the line to x = 0; the right end is inside and stays.
    mG.DrawLine(-10, 5, 10, 5);
    ASSERT_EQ(VertexCount, 2);
    EXPECT_EQ(CurrentPrimitive, GL_LINES);
    EXPECT_FLOAT_EQ(Queued(0).x, 0.0f);
    EXPECT_FLOAT_EQ(Queued(0).y, 5.0f);
    EXPECT_FLOAT_EQ(Queued(1).x, 10.0f);

    FlushGraphics();
    // Both ends lie outside here, so both are moved, to y = 0 and y = 100.
    mG.DrawLine(50, -50, 50, 150);
    ASSERT_EQ(VertexCount, 2);
    EXPECT_FLOAT_EQ(Queued(0).y, 0.0f);
    EXPECT_FLOAT_EQ(Queued(1).y, 100.0f) << "the bottom edge itself is inside";
}

TEST_F(GraphicsTest, ClipRectanglesAreTranslatedAndCutToTheTarget) {
    Graphics g;
    g.SetClipRect(-5, -5, 20, 20);
    // The rectangle runs from -5 to 15, and only 0 to 15 lies on the target.
    EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 15, 15));

    g.Translate(10, 20);
    g.SetClipRect(0, 0, 400, 400);
    // SetClipRect replaces the earlier clip instead of narrowing it. In x, 10 to 410 is cut at 320
    // and leaves 310; in y, 20 to 420 fits within 480.
    EXPECT_EQ(g.mClipRect, TRect<int>(10, 20, 310, 400));
    // The translation applies here too, giving (15, 25), which lies inside the current clip and so
    // is kept whole.
    g.ClipRect(5, 5, 10, 10);
    EXPECT_EQ(g.mClipRect, TRect<int>(15, 25, 10, 10));
}

TEST_F(GraphicsTest, StateStackRestoresWholeStatesAndIgnoresAnEmptyPop) {
    Graphics g;
    g.SetColor(Color(1, 2, 3));
    // Nothing has been pushed yet, so this must leave the colour as it is.
    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3));

    // One push saves colour, translation, clip and draw mode together, and the pop below has to
    // bring all of them back.
    g.PushState();
    g.SetColor(Color(9, 9, 9));
    g.Translate(5, 5);
    g.ClipRect(0, 0, 10, 10);
    g.SetDrawMode(DRAW_MODE_ADDITIVE);
    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3));
    EXPECT_EQ(g.mTransX, 0.0f);
    EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 320, 480));
    EXPECT_EQ(g.GetDrawMode(), DRAW_MODE_NORMAL);

    // Create returns a context that the caller owns; it starts with the colour of the one it was
    // made from.
    std::unique_ptr<Graphics> copy(g.Create());
    EXPECT_EQ(copy->GetColor(), Color(1, 2, 3));
}

TEST_F(GraphicsTest, ManyTexturedTrianglesGoOutInBatchSizedCalls) {
    std::unique_ptr<TriVertex[][3]> tris(new TriVertex[5000][3]);
    mG.DrawTrianglesTex(tris.get(), 5000, Color::White, DRAW_MODE_NORMAL, mImage.get(), 0, 0, true);
    FlushGraphics();
    const auto draws = mGl.CallsNamed("glDrawArrays");
    ASSERT_EQ(draws.size(), 2u);
    // A batch takes 2698 whole triangles, 8094 vertices, and the remaining 5000 - 2698 = 2302 go
    // out in the second call. Splitting inside a triangle would join corners of different
    // triangles.
    EXPECT_EQ(draws[0].args[2], 3.0 * 2698);
    EXPECT_EQ(draws[1].args[2], 3.0 * 2302);
}

TEST_F(GraphicsTest, ClearDrawsWhatWasQueuedForTheTargetFirst) {
    mG.SetColor(Color(255, 0, 0));
    mG.FillRect(0, 0, 10, 10);
    mG.Clear();
    std::vector<std::string> order;
    // State calls in between do not matter; only the order of these two does. If the clear came
    // first, the queued rectangle would appear on top of the cleared target.
    for (auto const& call : mGl.calls)
        if (call.name == "glDrawArrays" || call.name == "glClear")
            order.push_back(call.name);
    EXPECT_EQ(order, (std::vector<std::string>{"glDrawArrays", "glClear"}));
}

TEST_F(GraphicsTest, FillUnderTheTransformStackIsClippedBeforeItIsTransformed) {
    mG.ClipRect(0, 0, 10, 10);
    gTransformStack.push_back(NuzoTransform2D::Translation(100.0f, 0.0f));
    // The fill from 5 to 25 is cut to 5 to 10 and then moved by 100. Transforming first would put
    // it at 105 to 125, wholly outside the clip.
    mG.FillRect(5, 0, 20, 5);
    EXPECT_EQ(QueuedBounds(), TRect<int>(105, 0, 5, 5));
}

TEST_F(GraphicsTest, PushTransformConcatenatesOntoTheTop) {
    mG.PushTransform(NuzoTransform2D::Translation(10, 0), true);
    mG.PushTransform(NuzoTransform2D::Scaling(2, 2), true);
    ASSERT_EQ(gTransformStack.size(), 2u);
    float x = 1.0f, y = 1.0f;
    ApplyTransformStack(x, y);
    EXPECT_FLOAT_EQ(x, 22.0f) << "the new matrix applies after the old top: (1 + 10) x 2";
    // With false the matrix is pushed as given and does not combine with the one beneath it.
    mG.PushTransform(NuzoTransform2D::Scaling(3, 3), false);
    EXPECT_EQ(gTransformStack.back(), NuzoTransform2D::Scaling(3, 3));
    mG.PopTransform();
    mG.PopTransform();
    mG.PopTransform();
    // Three matrices were pushed, so this fourth pop meets an empty stack and has to do nothing.
    mG.PopTransform();
    EXPECT_TRUE(gTransformStack.empty());
}

TEST_F(GraphicsTest, FastStretchSelectsNearestFiltering) {
    mG.SetFastStretch(true);
    mG.DrawImage(mImage.get(), 0, 0, 32, 32);
    const auto filters = mGl.CallsNamed("glTexParameteri");
    // The minifying and magnifying filters are set by separate calls.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].args[2], double(GL_NEAREST));
    EXPECT_FALSE(mImage->mLinearFilter);
}

TEST_F(GraphicsTest, TransformsDrawTheImageCentredOnTheirOrigin) {
    // The rows cover the forms a transform can take, parts as well as full matrix. A half turn
    // counts as mirrored here because it also makes the texture run from right to left.
    struct Row {
        const char* name;
        std::function<void(Transform&)> build;
        float width, height; // of the drawn quad
        bool mirrored;
    } const rows[] = {
        {"translation only", [](Transform& t) { t.Translate(0, 0); }, 16, 16, false},
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, 16, 16, true},
        {"scale", [](Transform& t) { t.Scale(2, 2); }, 32, 32, false},
        {"mirrored scale", [](Transform& t) { t.Scale(-1, 2); }, 16, 32, true},
        {"rotation", [](Transform& t) { t.RotateRad(std::numbers::pi_v<float>); }, 16, 16, true},
        {"full matrix", [](Transform& t) { t.Scale(-2, 1); }, 32, 16, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the previous row's quad so that the vertices read below belong to this one.
        FlushGraphics();
        Transform t;
        row.build(t);
        mG.DrawImageTransform(mImage.get(), t, 100.0f, 100.0f);
        ASSERT_EQ(VertexCount, 6);
        const QueuedVertex tl = Queued(0), br = Queued(5);
        // Vertices 0 and 5 are opposite corners, so their midpoint is the centre even when the
        // quad is flipped or turned. The tolerance leaves room for rounding to half a pixel.
        EXPECT_NEAR((tl.x + br.x) / 2, 100.0f, 0.6f);
        EXPECT_NEAR((tl.y + br.y) / 2, 100.0f, 0.6f);
        // A flipped or turned quad has its corners in reverse order, so only the size of the
        // difference counts.
        EXPECT_NEAR(std::fabs(br.x - tl.x), row.width, 0.6f);
        EXPECT_NEAR(std::fabs(br.y - tl.y), row.height, 0.6f);
        // The texture's left edge (u = 0) is on the right of a mirrored picture.
        const bool uRunsBackwards = (br.u - tl.u) * (br.x - tl.x) < 0;
        EXPECT_EQ(uRunsBackwards, row.mirrored);
    }
}

TEST_F(GraphicsTest, NineSliceBoxQueuesCornersAndTiles) {
    // Corners take a third of the source, rounded down, and the tiles fill what is left. In the
    // first row 5 - 1 - 1 leaves 3 pixels between the corners, so 3 tiles a side; in the second
    // the corners are 0 and 4 / 2 gives 2 tiles each way.
    struct Row {
        const char* name;
        TRect<int> src, dest;
        int quads;
    } const rows[] = {
        // 4 corners, 3 top and 3 bottom tiles, 3 left and 3 right, 3 x 3 centre.
        {"3 x 3 source: 1-pixel corners and tiles", {0, 0, 3, 3}, {10, 10, 5, 5}, 4 + 6 + 6 + 9},
        // Corners and edges 0 wide draw nothing: only 2 x 2 centre tiles of 2 pixels.
        {"2 x 2 source: centre only", {0, 0, 2, 2}, {10, 10, 4, 4}, 4},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        FlushGraphics();
        mG.DrawImageBox(row.src, row.dest, mImage.get());
        EXPECT_EQ(VertexCount, 6 * row.quads);
        // The tiles must reach the edges of the destination without sticking out.
        EXPECT_EQ(QueuedBounds(), row.dest);
    }
}

TEST_F(GraphicsTest, TransformedBlitCutsOnlyAtAClipSmallerThanTheTarget) {
    // Half off the screen with the whole screen as clip: the quad is queued
    // whole (the 16-bit safe area is the only limit); a narrower clip cuts it.
    mG.DrawImageRotated(mImage.get(), -8, 10, 0.0, nullptr);
    EXPECT_EQ(QueuedBounds(), TRect<int>(-8, 10, 16, 16));
    FlushGraphics();

    mG.ClipRect(0, 0, 100, 100);
    mG.DrawImageRotated(mImage.get(), -8, 10, 0.0, nullptr);
    // The quad spans -8 to 8 in x, and the clip at 0 leaves 8 columns.
    EXPECT_EQ(QueuedBounds(), TRect<int>(0, 10, 8, 16));
}

} // namespace
} // namespace Nuzo
