// The batching rules: when the batch reaches GL, and how its colours do.
#include "NuzoAppFramework/graphics/VertexBatch.h"

#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

// Queues vertices through BeginPrimitive and AddVertex and reads the GL calls that the fixture
// records in mGl. BeginPrimitive announces how many vertices of which primitive follow, and
// flushes first if they cannot join the batch; AddVertex packs each one into Vertices, and
// FlushGraphics sends the batch off as one draw. The state in between is global (VertexCount,
// CurrentPrimitive, GlobalColor, NoTextureBound), so the tests that loop over rows flush at the
// end of each row to start the next from an empty batch.
class VertexBatchTest : public RecordingRendererFixture {
protected:
    // One untextured quad (two triangles) in a packed colour.
    static void QueueQuad(float x, uint32_t colour) {
        BeginPrimitive(6, GL_TRIANGLES);
        for (int i = 0; i < 6; ++i)
            AddVertex(x + static_cast<float>(i % 2), static_cast<float>(i / 2), colour, 0.0f, 0.0f);
    }

    static void QueueVertices(int count) {
        BeginPrimitive(count, GL_TRIANGLES);
        // The count need not be a multiple of 3, because the overflow test needs exact fill levels
        // such as 8090.
        for (int i = 0; i < count; ++i)
            AddVertex(0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f);
    }
};

TEST_F(VertexBatchTest, SameColourQuadsDrawOnceWithOneColourAndNoArray) {
    QueueQuad(0.0f, 0xFF0000FF);
    QueueQuad(10.0f, 0xFF0000FF);
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 1u);
    EXPECT_EQ(mGl.draws[0].count, 12);
    EXPECT_EQ(mGl.draws[0].mode, static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_FALSE(mGl.draws[0].colorArray);
    EXPECT_EQ(mGl.draws[0].color, 0xFF0000FFu);
    EXPECT_EQ(mGl.Count("glColor4ub"), 1);
    EXPECT_EQ(mGl.Count("glEnableClientState"), 0);
}

TEST_F(VertexBatchTest, SecondColourBackFillsTheColourArray) {
    QueueQuad(0.0f, 0xFF0000FF);
    QueueQuad(10.0f, 0xFF0000FF);
    QueueQuad(20.0f, 0xFF00FF00);
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 1u);
    RecordedDraw const& draw = mGl.draws[0];
    EXPECT_EQ(draw.count, 18);
    EXPECT_TRUE(draw.colorArray);
    EXPECT_EQ(draw.color, 0xFFFFFFFFu) << "the colour array is modulated by white";
    ASSERT_EQ(draw.colors.size(), 18u);
    // These 12 vertices were queued while one colour was enough for the batch. When green arrives,
    // their red has to be written into the array after the fact, or they would be drawn in
    // whatever the array held.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(draw.colors[i], 0xFF0000FFu) << "back-filled entry " << i;
    for (int i = 12; i < 18; ++i)
        EXPECT_EQ(draw.colors[i], 0xFF00FF00u) << "own entry " << i;
    EXPECT_EQ(GlobalColor, 0xFF0000FFu) << "the batch colour keeps its value";
}

TEST_F(VertexBatchTest, ColourArrayGoesOffAgainForASingleColourBatch) {
    QueueQuad(0.0f, 0xFF0000FF);
    QueueQuad(10.0f, 0xFF00FF00);
    FlushGraphics();
    QueueQuad(0.0f, 0xFF00FF00);
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 2u);
    // The two-colour batch left the array on. If it stayed on, this draw would take its colours
    // from the array and not from the single colour set for it.
    EXPECT_FALSE(mGl.draws[1].colorArray);
    EXPECT_EQ(mGl.draws[1].color, 0xFF00FF00u);
    EXPECT_EQ(mGl.Count("glDisableClientState"), 1);
}

struct ThresholdRow {
    const char* name;
    int queued;
    int asked;
    bool flushes;
};

TEST_F(VertexBatchTest, BeginPrimitiveFlushesOnlyWhenTheBatchWouldOverflow) {
    // A batch holds 8096 vertices: 8090 + 6 = 8096 still fits, while 8092 + 6 = 8098 does not.
    const ThresholdRow rows[] = {
        {"8090 queued, 6 more fit exactly", 8090, 6, false},
        {"8092 queued, 6 more overflow", 8092, 6, true},
        {"full batch, 1 more overflows", 8096, 1, true},
        {"empty batch, whole batch fits", 0, 8096, false},
    };
    for (ThresholdRow const& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the calls of the flush that ended the row before, so the draws counted below
        // belong to this row.
        mGl.ClearRecords();
        if (row.queued > 0)
            QueueVertices(row.queued);
        BeginPrimitive(row.asked, GL_TRIANGLES);
        EXPECT_EQ(mGl.Count("glDrawArrays"), row.flushes ? 1 : 0);
        // BeginPrimitive only makes room and adds no vertex, so without a flush the count stays at
        // what was queued.
        EXPECT_EQ(VertexCount, row.flushes ? 0 : row.queued);
        FlushGraphics();
    }
}

TEST_F(VertexBatchTest, AnotherPrimitiveFlushes) {
    QueueVertices(6);
    BeginPrimitive(2, GL_LINES);
    ASSERT_EQ(mGl.draws.size(), 1u);
    EXPECT_EQ(mGl.draws[0].mode, static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_EQ(CurrentPrimitive, GL_LINES);
}

TEST_F(VertexBatchTest, EmptyFlushMakesNoGlCallButForgetsThePrimitive) {
    BeginPrimitive(6, GL_TRIANGLES);
    mGl.ClearRecords();
    FlushGraphics();
    EXPECT_TRUE(mGl.calls.empty());
    // No GL mode is -1, whereas 0 would be GL_POINTS.
    EXPECT_EQ(CurrentPrimitive, -1);
}

TEST_F(VertexBatchTest, PositionsAreSixteenthsThatWrapInSixteenBits) {
    // A position is stored as x * 16 in 16 bits. 0.07 * 16 = 1.12 becomes 1, and -1.12 becomes -1
    // where rounding down would give -2. 2047.9375 * 16 is 32767, the top of int16_t, and 2048 *
    // 16 = 32768 wraps to -32768.
    struct Row {
        const char* name;
        float x;
        int16_t stored;
    } const rows[] = {
        {"whole unit", 1.0f, 16},
        {"sixteenth precision truncates", 0.07f, 1},
        {"negative truncates towards zero", -0.07f, -1},
        {"largest representable", 2047.9375f, 32767},
        {"2048 wraps to the negative end", 2048.0f, -32768},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        BeginPrimitive(1, GL_TRIANGLES);
        AddVertex(row.x, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f);
        EXPECT_EQ(Vertices[VertexCount - 1].x, row.stored);
        FlushGraphics();
    }
}

TEST_F(VertexBatchTest, TextureCoordinatesAreWrittenOnlyWhileATextureIsBound) {
    NoTextureBound = false;
    BeginPrimitive(2, GL_TRIANGLES);
    AddVertex(0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.5f);
    AddVertex(0.0f, 0.0f, 0xFFFFFFFF, 1.0f, 31.0f);
    // A texture coordinate is stored as its value * 2048 - 32768, so 16 bits cover 0 up to just
    // under 32; 31 gives 63488 - 32768 = 30720.
    EXPECT_EQ(Vertices[0].u, -32768);
    EXPECT_EQ(Vertices[0].v, 1024 - 32768);
    EXPECT_EQ(Vertices[1].u, 2048 - 32768);
    EXPECT_EQ(Vertices[1].v, 31 * 2048 - 32768);

    // Empties the batch, so the next vertex lands in slot 0 again, on top of the first textured
    // one.
    FlushGraphics();

    NoTextureBound = true;
    BeginPrimitive(1, GL_TRIANGLES);
    AddVertex(0.0f, 0.0f, 0xFFFFFFFF, 0.75f, 0.75f);
    // Had u been written, it would be 0.75 * 2048 - 32768 = -31232.
    EXPECT_EQ(Vertices[0].u, -32768) << "an untextured vertex keeps the slot's old coordinate";
}

TEST_F(VertexBatchTest, FlushSwitchesTexturingToMatchTheBinding) {
    NoTextureBound = false;
    QueueVertices(3);
    FlushGraphics();
    // The flag changes only once the textured batch is flushed, since a draw is textured or
    // untextured as a whole.
    NoTextureBound = true;
    QueueVertices(3);
    FlushGraphics();

    ASSERT_EQ(mGl.draws.size(), 2u);
    EXPECT_TRUE(mGl.draws[0].textured);
    EXPECT_FALSE(mGl.draws[1].textured);
    EXPECT_EQ(mGl.Count("glEnable"), 1);
    EXPECT_EQ(mGl.Count("glDisable"), 1);
}

} // namespace
} // namespace Nuzo
