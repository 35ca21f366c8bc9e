#include "NuzoAppFramework/shell/GlExtensions.h"

#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <string>

#include "tests/platform/egl/EglPlatformFixture.h"

namespace Nuzo {
namespace {

void* RealLookup(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// The driver's lookup, except that one name is not found.
GlProcAddressLookup LookupWithout(const char* missing) {
    return [missing](const char* name) { return std::string(name) == missing ? nullptr : RealLookup(name); };
}

class GlExtensionsTest : public EglPlatformFixture {
protected:
    // The pointers are process-wide: leave them loaded for later tests.
    void TearDown() override {
        std::string error;
        EXPECT_TRUE(LoadGlExtensions(RealLookup, error)) << error;
        EglPlatformFixture::TearDown();
    }
};

#define NUZO_TEST_ENTRY_NAME(type, name) #name,
const char* const kRequired[] = {NUZO_GL_REQUIRED_ENTRY_POINTS(NUZO_TEST_ENTRY_NAME)};
const char* const kOptional[] = {NUZO_GL_OPTIONAL_ENTRY_POINTS(NUZO_TEST_ENTRY_NAME)};
#undef NUZO_TEST_ENTRY_NAME

TEST_F(GlExtensionsTest, PlatformStartLoadsEveryEntryPoint) {
    EXPECT_NE(glGenFramebuffersOES, nullptr);
    EXPECT_NE(glFramebufferTexture2DOES, nullptr);
    EXPECT_NE(glCheckFramebufferStatusOES, nullptr);
    EXPECT_NE(glGenerateMipmapOES, nullptr);
}

TEST_F(GlExtensionsTest, AMissingRequiredEntryPointFailsByName) {
    for (const char* missing : kRequired) {
        SCOPED_TRACE(missing);
        std::string error;
        EXPECT_FALSE(LoadGlExtensions(LookupWithout(missing), error));
        EXPECT_EQ(error, std::string("OpenGL ES entry point missing: ") + missing);
        // Nothing is left half loaded.
        EXPECT_EQ(glGenFramebuffersOES, nullptr);
        EXPECT_EQ(glCheckFramebufferStatusOES, nullptr);
    }
}

TEST_F(GlExtensionsTest, AMissingOptionalEntryPointStaysNull) {
    for (const char* missing : kOptional) {
        SCOPED_TRACE(missing);
        std::string error;
        EXPECT_TRUE(LoadGlExtensions(LookupWithout(missing), error)) << error;
    }
    EXPECT_EQ(glGenerateMipmapOES, nullptr) << "the last one looked up as missing";
    EXPECT_NE(glIsFramebufferOES, nullptr);
}

TEST_F(GlExtensionsTest, ChecksTheExtensionBesideThePointers) {
    EXPECT_TRUE(HasGlExtension(kGlFramebufferExtension));
    // With no current context there is no extension list to trust, whatever
    // the lookup hands out.
    View().ClearCurrentContext();
    std::string error;
    EXPECT_FALSE(LoadGlExtensions(RealLookup, error));
    EXPECT_EQ(error, "OpenGL ES extension missing: GL_OES_framebuffer_object");
    View().SetCurrentContext();
}

struct ListedRow {
    std::string name;
    const char* list;
    const char* wanted;
    bool listed;
};

TEST(ExtensionListedTest, MatchesWholeNamesOnly) {
    const ListedRow rows[] = {
        {"only entry", "GL_A", "GL_A", true},
        {"middle entry", "GL_X GL_A GL_Y", "GL_A", true},
        {"last entry with trailing space", "GL_X GL_A ", "GL_A", true},
        {"longer name is not a match", "GL_A_more GL_X", "GL_A", false},
        {"shorter name is not a match", "GL_AB", "GL_A", false},
        {"prefix of a longer wanted name", "GL_A", "GL_AB", false},
        {"empty list", "", "GL_A", false},
        {"null list", nullptr, "GL_A", false},
    };
    for (const ListedRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtensionListed(row.list, row.wanted), row.listed);
    }
}

} // namespace
} // namespace Nuzo
