// The game's real start on the generated bundle: once the loading thread has
// loaded both groups, every identifier of the game's lists resolves.
#include "AtlasResources/AtlasResources.h"
#include "Resources/ResourceTableEntries.h"
#include "Resources/Resources.h"
#include "tests/Resources/GameIdentifierFixture.h"
#include "tests/source/app/GameAppFixture.h"

#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/resources/ResourceManager.h"

namespace {

using namespace Nuzo;

using GeneratedBundleTest = ZrTest::GameAppFixture;

TEST_F(GeneratedBundleTest, EveryResourceAndAtlasSubImageOfTheGameResolves) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ASSERT_FALSE(app.LoadingFailed()) << app.LoadingErrorText();

    ASSERT_EQ(std::size(ZrTest::kResourceIdentifiers), static_cast<size_t>(kNumResourceGlobals));
    for (int id = 0; id < kNumResourceGlobals; ++id) {
        const char* name = ZrTest::kResourceIdentifiers[id];
        SCOPED_TRACE(name);
        const ResourceEntry& entry = gResourceEntries[id];
        EXPECT_STREQ(entry.name, name) << "table order";
        if (entry.kind == ResourceKind::Sound)
            EXPECT_NO_THROW(app.mResourceManager->GetSoundThrow(name));
        else
            EXPECT_NE(*static_cast<void**>(entry.global), nullptr);
    }
    for (const auto& [name, number] : ZrTest::kAtlasSubImages) {
        SCOPED_TRACE(name);
        Image* image = GetImageInAtlasById(number);
        ASSERT_NE(image, nullptr);
        // The three font layers are also shared images of their layer files,
        // which name them by that file.
        if (std::string(name).find("_FONT_") == std::string::npos) {
            EXPECT_EQ(image->mName, name);
        }
        EXPECT_GT(image->GetWidth(), 0);
    }
}

} // namespace
