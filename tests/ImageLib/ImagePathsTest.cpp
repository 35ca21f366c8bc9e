/*
 * These tests check the pure string functions behind image lookup: splitting off an extension,
 * forming the two alpha image names and comparing extensions. They touch no files. Each test walks
 * a table and names the current row in its failure messages.
 */
#include "ImageLib/ImagePaths.h"

#include <gtest/gtest.h>

namespace ImageLib {
namespace {

// In each row base and extension joined together give the path back, and the extension keeps its
// dot.
struct SplitRow {
    const char* name;
    const char* path;
    const char* base;
    const char* extension;
};

TEST(ImagePathsTest, SplitsTheExtensionAfterTheSeparator) {
    // In the row with both separators the backslash at index 1 is the earlier one, so the dot at
    // index 3 counts as an extension although a slash follows it.
    const SplitRow rows[] = {
        {"plain name", "images/gem.png", "images/gem", ".png"},
        {"no extension", "images/gem", "images/gem", ""},
        {"dot in a folder only", "my.images/gem", "my.images/gem", ""},
        {"last dot wins", "images/gem.old.png", "images/gem.old", ".png"},
        {"no separator", "gem.jpg", "gem", ".jpg"},
        {"no separator, no dot", "gem", "gem", ""},
        {"backslash separator", "images\\gem.tga", "images\\gem", ".tga"},
        {"backslash folder dot", "my.images\\gem", "my.images\\gem", ""},
        // With both kinds the earlier of the two last separators counts.
        {"both separators", "a\\b.c/gem", "a\\b", ".c/gem"},
        {"upper case kept", "images/GEM.PNG", "images/GEM", ".PNG"},
        {"trailing dot", "images/gem.", "images/gem", "."},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const SplitPath split = SplitExtension(row.path);
        EXPECT_EQ(split.base, row.base);
        EXPECT_EQ(split.extension, row.extension);
    }
}

struct AlphaNameRow {
    const char* name;
    const char* path;
    const char* first;
    const char* second;
};

TEST(ImagePathsTest, NamesTheAlphaImage) {
    // The first name puts the underscore in front of the file name, after the folder. The second
    // appends it to the whole path, so it lands behind an extension: gem.png becomes gem.png_.
    const AlphaNameRow rows[] = {
        {"folder and extension", "images/gem.jpg", "images/_gem.jpg", "images/gem.jpg_"},
        {"folder, no extension", "images/gem", "images/_gem", "images/gem_"},
        {"no folder", "gem.png", "_gem.png", "gem.png_"},
        {"nested folders", "a/b/gem", "a/b/_gem", "a/b/gem_"},
        {"backslash folder", "images\\gem", "images\\_gem", "images\\gem_"},
    };
    for (const AlphaNameRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FirstAlphaImageName(row.path), row.first);
        EXPECT_EQ(SecondAlphaImageName(row.path), row.second);
    }
}

TEST(ImagePathsTest, ComparesExtensionsWithoutCaseInTheCLocale) {
    struct Row {
        const char* a;
        const char* b;
        bool equal;
    };
    // The row with the extra underscore shows that a matching prefix is not enough.
    const Row rows[] = {
        {".PNG", ".png", true},   {".Jpg", ".jpg", true}, {".png", ".pnx", false},
        {".png", ".png_", false}, {"", "", true},         {"\xC4", "\xE4", false}, // no case outside ASCII
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        EXPECT_EQ(EqualsIgnoringCase(row.a, row.b), row.equal);
    }
}

} // namespace
} // namespace ImageLib
