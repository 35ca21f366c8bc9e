#include "Resources/GameResourceLoad.h"
#include "Resources/ResourceTableEntries.h"
#include "Resources/Resources.h"
#include "tests/NuzoAppFramework/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Nuzo;

void ClearResourceGlobals() {
    for (int id = 0; id < kNumResourceGlobals; ++id) {
        const ResourceEntry& entry = gResourceEntries[id];
        if (entry.kind == ResourceKind::Sound)
            *static_cast<int*>(entry.global) = 0;
        else
            *static_cast<void**>(entry.global) = nullptr;
    }
}

bool GlobalIsSet(const ResourceEntry& entry) {
    return entry.kind == ResourceKind::Sound ? true : *static_cast<void**>(entry.global) != nullptr;
}

// A bundle of one image, one font descriptor with its glyph sheet and one
// sound, with a manifest that names every identifier of the table (but the
// one left out) on them: atlas sheets in "Atlases", the rest in "Main".
class ResourceTableTest : public ZrTest::ResourceAppFixture {
protected:
    void SetUp() override {
        ResourceAppFixture::SetUp();
        ClearResourceGlobals();
        WriteImage("sheet.png", 8, 8);
        WriteFont("font.txt", "glyphs.png");
        WriteSound("beep.caf");
    }
    void TearDown() override {
        // The globals refer to what the application's manager owns.
        ClearResourceGlobals();
        ResourceAppFixture::TearDown();
    }

    void WriteBundleManifest(const std::string& leftOut = "") {
        std::string atlases;
        std::string main;
        std::string firstFont;
        for (int id = 0; id < kNumResourceGlobals; ++id) {
            const ResourceEntry& entry = gResourceEntries[id];
            if (entry.name == leftOut) continue;
            std::string element;
            switch (entry.kind) {
            case ResourceKind::Image:
                element = "<Image id=\"" + std::string(entry.name) + "\" path=\"sheet.png\"/>\n";
                break;
            case ResourceKind::Font:
                // One font file; the others are copies of the first.
                element = "<Font id=\"" + std::string(entry.name) + "\" path=\"" +
                          (firstFont.empty() ? std::string("font.txt") : "!ref:" + firstFont) + "\"/>\n";
                if (firstFont.empty()) firstFont = entry.name;
                break;
            case ResourceKind::Sound:
                element = "<Sound id=\"" + std::string(entry.name) + "\" path=\"beep\"/>\n";
                break;
            }
            (id < kNumAtlasSheets ? atlases : main) += element;
        }
        WriteManifest("<ResourceManifest>\n<Resources id=\"Atlases\">\n" + atlases + "</Resources>\n"
                      "<Resources id=\"Main\">\n" + main + "</Resources>\n</ResourceManifest>\n");
    }

    // Reads the manifest on this thread, then runs the work on the loading
    // thread with its own GL context, as the game does.
    void OnLoadingThread(std::function<void()> work) {
        ASSERT_TRUE(Manager().ParseResourcesFile("resources.xml")) << Manager().GetErrorText();
        mApp->loadingWork = std::move(work);
        mApp->StartLoadingThread();
        mApp->WaitForLoadingThread();
    }
};

TEST_F(ResourceTableTest, EveryIdentifierResolvesAfterBothGroupsLoad) {
    WriteBundleManifest();
    std::string error = "not run";
    int betweenGroups = 0;
    OnLoadingThread([&] {
        error = LoadGameResources(Manager(), [&] {
            ++betweenGroups;
            EXPECT_NE(IMAGE_GAME, nullptr);
            EXPECT_EQ(FONT_SCORE, nullptr);
        });
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(betweenGroups, 1);

    for (int id = 0; id < kNumResourceGlobals; ++id) {
        SCOPED_TRACE(gResourceEntries[id].name);
        EXPECT_TRUE(GlobalIsSet(gResourceEntries[id]));
    }
    EXPECT_EQ(GetImageById(0), IMAGE_SHELL);
    EXPECT_EQ(GetImageById(9), IMAGE_MAINMENU_BKG_LANDSCAPE);
    // One file, one shared image.
    EXPECT_EQ(IMAGE_GAME, IMAGE_HYPERSPACE);
    EXPECT_EQ(IMAGE_SHELL->GetWidth(), 8);
    EXPECT_NE(FONT_SCORE, FONT_BUTTON);
    EXPECT_EQ(FONT_SCORE->StringWidth(L"AB"), 16);
    // Every sound has an id of its own.
    std::set<int> soundIds;
    for (int id = 0; id < kNumResourceGlobals; ++id)
        if (gResourceEntries[id].kind == ResourceKind::Sound) soundIds.insert(*static_cast<int*>(gResourceEntries[id].global));
    EXPECT_EQ(soundIds.size(), 82u);
}

TEST_F(ResourceTableTest, AMissingAtlasSheetStopsTheFillerInNameOrder) {
    WriteBundleManifest("IMAGE_GAME");
    bool filled = true;
    OnLoadingThread([&] {
        Manager().StartLoadResources("Atlases");
        while (Manager().LoadNextResource()) {
        }
        filled = ExtractAtlasesResources(&Manager());
    });
    EXPECT_FALSE(filled);
    EXPECT_EQ(Manager().GetErrorText(), "Image resource not found: IMAGE_GAME");
    EXPECT_NE(IMAGE_ADDITIVES, nullptr);
    EXPECT_NE(IMAGE_EXTRAS, nullptr);
    EXPECT_EQ(IMAGE_GAME, nullptr);
    EXPECT_EQ(IMAGE_GAME2, nullptr);
    EXPECT_EQ(IMAGE_SHELL, nullptr);
    EXPECT_EQ(IMAGE_SHELL2, nullptr);
}

TEST_F(ResourceTableTest, AMissingMainResourceIsReportedByTheBundleCheck) {
    WriteBundleManifest("SOUND_PRISTIGE_FULL");
    std::string error;
    OnLoadingThread([&] { error = LoadGameResources(Manager()); });
    EXPECT_EQ(error, "Sound resource not found: SOUND_PRISTIGE_FULL");
    // Names before it in alphabetical order were filled, those after were not
    // (the first sound of "Main" has id 0, so every filled sound is above 0).
    EXPECT_NE(FONT_TIMER, nullptr);
    EXPECT_NE(IMAGE_HYPERSPACE, nullptr);
    EXPECT_GT(SOUND_LC_SPINUP, 0);
    EXPECT_EQ(SOUND_SCRAMBLE, 0);
    EXPECT_EQ(SOUND_WHIRLPOOL_END, 0);
}

TEST(ResourceTable, TableOrderAndImageLookup) {
    EXPECT_EQ(gResources[0], static_cast<void*>(&IMAGE_SHELL));
    EXPECT_EQ(gResources[10], static_cast<void*>(&FONT_BUTTON));
    EXPECT_EQ(gResources[27], static_cast<void*>(&SOUND_BAD));
    EXPECT_EQ(gResources[108], static_cast<void*>(&SOUND_PRISTIGE_FULL));
    EXPECT_EQ(gResources[kNumResourceGlobals], nullptr);
    for (int id : {-1, 10, 108, 109, 10001})
        EXPECT_EQ(GetImageById(id), nullptr) << id;
}

} // namespace
