/*
 * Tests two helpers: the search for an extension name in GL's space-separated list, and the
 * rounding of a size up to a power of two. The first needs the recording GL to supply the list;
 * the second is plain arithmetic and runs without the fixture.
 */
#include "NuzoAppFramework/graphics/GlCapabilities.h"

#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

class GlCapabilitiesTest : public RecordingRendererFixture {};

TEST_F(GlCapabilitiesTest, ExtensionMustBeAWholeWordOfTheList) {
    struct Row {
        const char* name;
        const char* extensions;
        const char* asked;
        bool supported;
    } const rows[] = {
        {"first word", "GL_OES_a GL_OES_b", "GL_OES_a", true},
        {"last word", "GL_OES_a GL_OES_b", "GL_OES_b", true},
        {"only word", "GL_OES_a", "GL_OES_a", true},
        {"prefix of a longer name", "GL_OES_abc", "GL_OES_ab", false},
        {"suffix of a longer name", "GL_X_GL_OES_a", "GL_OES_a", false},
        {"rejected prefix, later whole word", "GL_OES_ab GL_OES_a", "GL_OES_a", true},
        {"overlapping rejected occurrence", "GL_OES_aGL_OES_a GL_OES_a", "GL_OES_a", true},
        {"empty name", "GL_OES_a", "", false},
        {"name with a space", "GL_OES_a GL_OES_b", "GL_OES_a GL_OES_b", false},
        {"empty list", "", "GL_OES_a", false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // The list changes for each row, so the answer has to follow the current string. In the
        // overlapping row the first occurrence lacks a space after it and the second lacks one
        // before it; only the third counts.
        mGl.extensions = row.extensions;
        EXPECT_EQ(IsGLExtensionSupported(row.asked), row.supported);
    }
}

TEST(GetClosestPowerOf2AboveTest, SmallestPowerNotBelow) {
    // Exact powers stay as they are, and zero or negative sizes give 1.
    struct Row {
        int n;
        int power;
    } const rows[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {9, 16}, {16, 16}, {17, 32}, {32, 32}, {100, 128},
                      {480, 512}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(GetClosestPowerOf2Above(row.n), row.power);
    }
}

} // namespace
} // namespace Nuzo
