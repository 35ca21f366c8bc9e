// The bundle as the asset generator writes it, read with the framework's own
// XML and properties readers: every identifier the game asks for is listed
// once, in its group, naming a file that exists; the content properties name
// no server; and two runs write the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "NuzoAppFramework/text/PropertiesParser.h"
#include "NuzoAppFramework/text/PropertyMaps.h"
#include "NuzoAppFramework/text/XMLElement.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "Resources/ResourceList.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AssetGenSteps.h"

namespace AssetGen {
namespace {

struct ManifestEntry {
    std::string group;
    std::string kind; // "Image", "Font" or "Sound"
    std::string id;
    std::string path;
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Attribute(const Nuzo::XMLElement& element, const wchar_t* name) {
    auto found = element.mAttrs.find(name);
    return found == element.mAttrs.end() ? std::string() : Narrow(found->second);
}

// Every resource element of the manifest with its group; fails the test on
// a reader error.
std::vector<ManifestEntry> ReadManifest(const std::string& path) {
    Nuzo::XMLParser parser;
    EXPECT_TRUE(parser.OpenFile(path));
    std::vector<ManifestEntry> entries;
    std::string group;
    Nuzo::XMLElement element;
    bool sawRoot = false;
    while (parser.NextElement(&element)) {
        if (element.mKind != Nuzo::XMLElement::KIND_START_TAG)
            continue;
        const std::string tag = Narrow(element.mContent);
        if (tag == "ResourceManifest")
            sawRoot = true;
        else if (tag == "Resources")
            group = Attribute(element, L"id");
        else
            entries.push_back({group, tag, Attribute(element, L"id"), Attribute(element, L"path")});
    }
    EXPECT_FALSE(parser.HasFailed()) << Narrow(parser.GetErrorText());
    EXPECT_TRUE(sawRoot);
    return entries;
}

// The identifiers the game's resource table asks for, in their numeric order.
std::vector<std::string> GameIdentifiers() {
    std::vector<std::string> ids;
#define ZR_NAME(name) ids.push_back(#name);
    ZR_RESOURCE_LIST(ZR_NAME, ZR_NAME, ZR_NAME)
#undef ZR_NAME
    return ids;
}

bool WriteBundle(const std::string& dir, std::string& error) {
    return WriteAtlasSheets(dir, error) && WriteWholeImages(dir, error) && WriteFonts(dir, error) &&
           WriteSounds(dir, error) && WriteManifest(dir, error);
}

// Every file under a folder by its path relative to the folder.
std::map<std::string, std::string> Files(const ZrTest::TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (entry.is_regular_file()) {
            const std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
            files[name] = dir.ReadFile(name);
        }
    return files;
}

class ManifestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sBundle = new ZrTest::TempDir();
        std::string error;
        ASSERT_TRUE(WriteBundle(sBundle->Path(), error)) << error;
    }
    static void TearDownTestSuite() {
        delete sBundle;
        sBundle = nullptr;
    }

    static ZrTest::TempDir* sBundle;
};

ZrTest::TempDir* ManifestTest::sBundle = nullptr;

TEST_F(ManifestTest, ListsExactlyTheGamesIdentifiersInTheirGroups) {
    const std::vector<ManifestEntry> entries = ReadManifest(*sBundle / "resources.xml");
    const std::vector<std::string> game = GameIdentifiers();
    ASSERT_EQ(game.size(), 109u);
    ASSERT_EQ(entries.size(), game.size());

    // The atlas sheets, alone in "Atlases", which loads first.
    std::set<std::string> atlases, main;
    for (const ManifestEntry& e : entries)
        (e.group == "Atlases" ? atlases : main).insert(e.id);
    EXPECT_EQ(atlases, std::set<std::string>(game.begin(), game.begin() + 6));
    EXPECT_EQ(main, std::set<std::string>(game.begin() + 6, game.end()));
    for (const ManifestEntry& e : entries)
        EXPECT_TRUE(e.group == "Atlases" || e.group == "Main") << e.id << " in " << e.group;
}

TEST_F(ManifestTest, EachEntryHasTheKindItsNameSaysAndAFileBehindIt) {
    const std::map<std::string, std::string> kindOfPrefix = {{"IMAGE_", "Image"}, {"FONT_", "Font"}, {"SOUND_", "Sound"}};
    for (const ManifestEntry& e : ReadManifest(*sBundle / "resources.xml")) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(kindOfPrefix.at(e.id.substr(0, e.id.find('_') + 1)), e.kind);
        // The sound manager adds ".caf" to a sound's path; others name their file.
        const std::string file = e.kind == "Sound" ? e.path + ".caf" : e.path;
        EXPECT_TRUE(sBundle->Exists(file)) << file;
        EXPECT_EQ(e.kind == "Font", file.ends_with(".txt"));
    }
}

TEST_F(ManifestTest, ContentPropertiesParseAndNameNoServer) {
    Nuzo::PropertyMaps properties;
    Nuzo::PropertiesParser parser(properties);
    ASSERT_TRUE(parser.ParsePropertiesFile(*sBundle / "properties/content.xml")) << Narrow(parser.GetErrorText());
    ASSERT_EQ(properties.mStringProps.count("ContentUpdateSitePrefix"), 1u);
    EXPECT_EQ(properties.GetString("ContentUpdateSitePrefix"), L"");
}

TEST_F(ManifestTest, TheBundleStaysSmall) {
    size_t total = 0;
    for (const auto& [name, bytes] : Files(*sBundle))
        total += bytes.size();
    EXPECT_LT(total, 10u * 1024 * 1024);
}

TEST_F(ManifestTest, TwoRunsWriteIdenticalBundles) {
    ZrTest::TempDir again;
    std::string error;
    ASSERT_TRUE(WriteBundle(again.Path(), error)) << error;
    const auto first = Files(*sBundle);
    const auto second = Files(again);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        EXPECT_TRUE(other->second == bytes) << name << " differs between runs";
    }
}

TEST(ManifestStepTest, AnUnwritableFolderIsReportedNotCrashed) {
    ZrTest::TempDir dir;
    dir.WriteFile("blocked", "a file where the bundle folder should be");
    std::string error;
    EXPECT_FALSE(WriteManifest(dir / "blocked", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace AssetGen
