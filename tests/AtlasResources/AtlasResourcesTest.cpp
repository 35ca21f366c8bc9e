// The atlas sub-images cut from the sheets the asset generator draws, loaded
// as real textures on the headless GL surface.
#include "AtlasResources/AtlasResources.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "NuzoAppFramework/graphics/AnimInfo.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/TransformStack.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "Resources/Resources.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/AtlasLayout.h"

namespace Nuzo {
namespace {

// The sheets are drawn to disk once for the whole suite, while each test loads its own textures
// from them. The image globals outlive a test, so each test has to leave them null for the next
// one.
class AtlasResourcesTest : public HeadlessRendererFixture {
protected:
    static void SetUpTestSuite() {
        sBundle = new ZrTest::TempDir();
        std::string error;
        // The outcome is only stored here; SetUp asserts it before each test, so every test
        // reports the generator's own error text instead of failing later on a missing file.
        sWritten = AssetGen::WriteAtlasSheets(sBundle->Path(), error);
        sError = error;
    }
    static void TearDownTestSuite() {
        delete sBundle;
        sBundle = nullptr;
    }

    void SetUp() override {
        // The base fixture goes first because the textures a test loads need its GL surface.
        HeadlessRendererFixture::SetUp();
        ASSERT_TRUE(sWritten) << sError;
    }

    void TearDown() override {
        // The order matters: sub-images point to their sheet and share its texture, so they go
        // first. Then the globals are cleared, so that none points to a sheet that mSheets is
        // about to delete. The base fixture comes last, the reverse of SetUp.
        ReleaseAtlasChildImages();
        for (Image** sheet : SheetGlobals())
            *sheet = nullptr;
        mSheets.clear();
        HeadlessRendererFixture::TearDown();
    }

    // The resource table's sheet globals, ids 0 to 5.
    static std::array<Image**, 6> SheetGlobals() {
        // The position in this array is the sheet's id. LoadSheets pairs it with the generator's
        // sheet list by position, so both must keep the same order.
        return {&IMAGE_SHELL, &IMAGE_SHELL2, &IMAGE_GAME, &IMAGE_GAME2, &IMAGE_EXTRAS, &IMAGE_ADDITIVES};
    }

    // Loads the six sheets into the resource table's sheet globals, as they
    // are after the group "Atlases" has loaded.
    void LoadSheets() {
        // The ASSERT macros need a function returning void, and a failure leaves this helper, not
        // the calling test.
        const auto globals = SheetGlobals();
        for (const AssetGen::AtlasSheet& sheet : AssetGen::AtlasSheets()) {
            const std::string path = sBundle->Path() + "/images/" + sheet.fileStem + ".png";
            mSheets.emplace_back(LoadImageFile(path, PIXEL_FORMAT_RGBA8888));
            ASSERT_NE(mSheets.back(), nullptr) << path;
            // The sheet just added has the id size - 1, so the first one checks id 0. The lookup
            // must still give null here, which proves that the test before cleaned up; the global
            // is set only afterwards.
            ASSERT_EQ(GetImageById(static_cast<int>(mSheets.size() - 1)), nullptr) << "a sheet left from before";
            *globals[mSheets.size() - 1] = mSheets.back().get();
        }
    }

    // The loading thread's order.
    static void CutAll() {
        UnpackGameAtlasImages();
        UnpackGame2AtlasImages();
        UnpackShellAtlasImages();
        UnpackShell2AtlasImages();
        UnpackExtrasAtlasImages();
        UnpackAdditivesAtlasImages();
    }

    // A pointer, so that the folder is made and removed with the suite and not at program start
    // and exit.
    static ZrTest::TempDir* sBundle;
    static bool sWritten;
    static std::string sError;
    // Owns the loaded sheets; the sheet globals and the sub-images' mParent only borrow them.
    std::vector<std::unique_ptr<DDImage>> mSheets;
};

ZrTest::TempDir* AtlasResourcesTest::sBundle = nullptr;
bool AtlasResourcesTest::sWritten = false;
std::string AtlasResourcesTest::sError;

// Loading the sheets alone must not fill any sub-image; that takes the separate cutting step.
TEST_F(AtlasResourcesTest, BeforeCuttingEverySubImageIsNull) {
    LoadSheets();
    EXPECT_TRUE(gAtlasChildTextures.empty());
    for (int id = kFirstAtlasImageId; id < kFirstAtlasImageId + kAtlasImageCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetImageInAtlasById(id), nullptr);
    }
    EXPECT_EQ(IMAGE_THROBBER, nullptr);
}

// The expected places are computed by the generator's layout code, so this fails when the game's
// cutting tables and the drawn sheets drift apart.
TEST_F(AtlasResourcesTest, CuttingGivesEverySubImageOnItsSheetAsTheCatalogueLaysItOut) {
    LoadSheets();
    CutAll();
    // One sub-image for each atlas number from 10001 to 10358, which makes 358.
    ASSERT_EQ(gAtlasChildTextures.size(), 358u);
    int sheetId = 0;
    for (const AssetGen::AtlasSheet& sheet : AssetGen::AtlasSheets()) {
        std::vector<AssetGen::SpritePlacement> placements;
        std::string error;
        ASSERT_TRUE(AssetGen::LayOutSheet(sheet, placements, error)) << error;
        // Placements run parallel to the sheet's sprites: entry i of one belongs to entry i of the
        // other.
        for (size_t i = 0; i < placements.size(); ++i) {
            const AssetGen::AtlasSprite& s = sheet.sprites[i];
            SCOPED_TRACE(s.name);
            Image* image = GetImageInAtlasById(s.atlasNumber);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->mName, s.name);
            EXPECT_EQ(image->mParent, mSheets[sheetId].get());
            // Cutting copies no pixels: the sub-image uses the sheet's texture and differs only in
            // its offset and size.
            EXPECT_EQ(image->mTexture, mSheets[sheetId]->mTexture);
            EXPECT_EQ(image->mOffsetX, placements[i].x);
            EXPECT_EQ(image->mOffsetY, placements[i].y);
            EXPECT_EQ(image->GetWidth(), s.width);
            EXPECT_EQ(image->GetHeight(), s.height);
            EXPECT_EQ(image->mNumRows, s.rows);
            EXPECT_EQ(image->mNumCols, s.cols);
        }
        ++sheetId;
    }
}

// These numbers are written out by hand, so they also catch a mistake that the catalogue and the
// cutting tables share.
TEST_F(AtlasResourcesTest, TellingRowsAreCutWhereTheGameExpectsThem) {
    LoadSheets();
    CutAll();
    const struct {
        const char* name;
        Image* const* global;
        int sheet, x, y, w, h, rows, cols;
    } rows[] = {
        {"throbber", &IMAGE_THROBBER, 0, 892, 197, 91, 208, 8, 1},
        {"main-menu buttons", &IMAGE_MAINMENU_BUTTONS, 0, 1, 1, 265, 615, 5, 1},
        {"small buttons", &IMAGE_SMALL_BUTTONS, 0, 535, 1, 315, 104, 2, 3},
        {"gem add", &IMAGE_GEM_ADD, 5, 1, 1, 400, 280, 7, 10},
        {"red gem", &IMAGE_GEM0, 2, 294, 707, 400, 40, 1, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Image* image = *row.global;
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mParent, mSheets[row.sheet].get());
        EXPECT_EQ(TRect<int>(image->mOffsetX, image->mOffsetY, image->mWidth, image->mHeight),
                  TRect<int>(row.x, row.y, row.w, row.h));
        EXPECT_EQ(image->mNumRows, row.rows);
        EXPECT_EQ(image->mNumCols, row.cols);
        // Of these rows only the throbber may carry an animation; the others must have none even
        // though they have several cels.
        EXPECT_EQ(image->mAnimInfo != nullptr, row.global == &IMAGE_THROBBER);
    }
}

TEST_F(AtlasResourcesTest, TheThrobberHasEightCelsAndItsAnimation) {
    LoadSheets();
    CutAll();
    ASSERT_NE(IMAGE_THROBBER, nullptr);
    EXPECT_EQ(IMAGE_THROBBER->mNumRows, 8);
    EXPECT_EQ(IMAGE_THROBBER->mNumCols, 1);
    EXPECT_EQ(IMAGE_THROBBER->GetCelWidth(), 91);
    // The strip is 208 high with 8 rows, so a cel is 26 high; with one column it keeps the full
    // width of 91.
    EXPECT_EQ(IMAGE_THROBBER->GetCelHeight(), 26);
    const AnimInfo* anim = IMAGE_THROBBER->mAnimInfo;
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->mAnimType, 3);
    EXPECT_EQ(anim->mFrameDelay, 50);
    EXPECT_EQ(anim->mNumCels, 8);
    // Eight cels of 50 each make 400. Time 175 is three full delays and a half, so it falls in cel
    // 3.
    EXPECT_EQ(anim->mTotalAnimTime, 400);
    EXPECT_EQ(IMAGE_THROBBER->GetAnimCel(0), 0);
    EXPECT_EQ(IMAGE_THROBBER->GetAnimCel(175), 3);
}

// Tries both ends of the atlas range and the numbers just outside it. Ids outside the range are
// answered by the resource table, which gives a sheet when one is loaded and null for a font, an
// unloaded image or a negative id.
TEST_F(AtlasResourcesTest, LookupByIdCoversTheAtlasNumbersAndHandsTheRestToTheResourceTable) {
    LoadSheets();
    CutAll();
    const struct {
        const char* name;
        int id;
        Image* expected;
    } rows[] = {
        {"first atlas number", 10001, IMAGE_TUNNEL_END},
        {"last atlas number", 10358, IMAGE_VEVAREZ_FIRE5},
        {"the throbber", 10193, IMAGE_THROBBER},
        {"a sheet through the resource table", 5, mSheets[5].get()},
        {"the first sheet", 0, mSheets[0].get()},
        {"just below the atlas numbers", 10000, nullptr},
        {"just above the atlas numbers", 10359, nullptr},
        {"a font's id", 12, nullptr},
        {"a whole image not loaded here", 6, nullptr},
        {"negative", -1, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetImageInAtlasById(row.id), row.expected);
    }
    // Without these two checks the first rows of the table would also pass if both the lookup and
    // the global were null.
    EXPECT_NE(IMAGE_TUNNEL_END, nullptr);
    EXPECT_NE(IMAGE_VEVAREZ_FIRE5, nullptr);
}

// The same row is used for all three calls: the last one, with a count of 1, shows that the row
// itself is good and that only the count stopped the first two.
TEST_F(AtlasResourcesTest, ACountBelowOneCutsNothing) {
    LoadSheets();
    const UNPACK_INFO row{&IMAGE_COIN, "IMAGE_COIN", 1, 1, 30, 30, 1, 1, 0, 0, 0, 0};
    ExtractAtlasChildImages(mSheets[2].get(), &row, 0);
    ExtractAtlasChildImages(mSheets[2].get(), &row, -3);
    EXPECT_TRUE(gAtlasChildTextures.empty());
    EXPECT_EQ(IMAGE_COIN, nullptr);
    ExtractAtlasChildImages(mSheets[2].get(), &row, 1);
    EXPECT_EQ(gAtlasChildTextures.size(), 1u);
    // The global and the list hold the same pointer, not two images.
    EXPECT_EQ(IMAGE_COIN, gAtlasChildTextures[0]);
}

TEST_F(AtlasResourcesTest, AMissingSheetStillGivesSubImagesThatDrawWithoutCrashing) {
    // The sizes come from the cutting table and not from the sheet, so cel height and animation
    // are right even without a parent.
    UnpackShellAtlasImages(); // no sheets loaded
    ASSERT_NE(IMAGE_THROBBER, nullptr);
    EXPECT_EQ(IMAGE_THROBBER->mParent, nullptr);
    EXPECT_EQ(IMAGE_THROBBER->GetCelHeight(), 26);
    ASSERT_NE(IMAGE_THROBBER->mAnimInfo, nullptr);
    const CapturedFrame frame = RenderFrame([](Graphics& g) { g.DrawImageAnim(IMAGE_THROBBER, 0, 0, 60); });
    // The point is that drawing returns at all; the frame's width only shows that a frame came
    // back.
    EXPECT_EQ(frame.width, 320);
}

// Releasing must clear the globals too, or they would point to deleted images. TearDown releases
// once more afterwards, so a second call with nothing left has to work.
TEST_F(AtlasResourcesTest, ReleasingDeletesTheSubImagesAndClearsTheGlobals) {
    LoadSheets();
    CutAll();
    ReleaseAtlasChildImages();
    EXPECT_TRUE(gAtlasChildTextures.empty());
    for (Image** slot : gAtlasImageSlots)
        EXPECT_EQ(*slot, nullptr);
}

// Drawn through the real renderer, each cut cel shows the picture drawn for
// it: the tables and the sheets agree.
TEST_F(AtlasResourcesTest, CutCelsShowTheirPictures) {
    LoadSheets();
    CutAll();
    enum Hue { Red, Green, Blue, Light };
    const struct {
        const char* name;
        Image* const* image;
        int cel;
        Hue hue;
    } rows[] = {
        // Gem images follow the game's colour numbers: 1 white, 2 blue, 3 red, 6 green.
        {"red gem", &IMAGE_GEM3, 0, Red},       {"white gem", &IMAGE_GEM1, 3, Light},
        {"green gem", &IMAGE_GEM6, 9, Green},   {"blue gem", &IMAGE_GEM2, 5, Blue},
        {"classic pill", &IMAGE_MAINMENU_BUTTONS, 0, Blue}, {"action pill", &IMAGE_MAINMENU_BUTTONS, 1, Red},
        {"endless pill", &IMAGE_MAINMENU_BUTTONS, 2, Green},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Image* image = *row.image;
        ASSERT_NE(image, nullptr);
        const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImageCel(image, 0, 0, row.cel); });
        // Looks at one pixel, in the middle across and two thirds down. A menu button cel is 265
        // by 123, so that is (132, 82).
        const Rgba c = PixelOf(frame, image->GetCelWidth() / 2, image->GetCelHeight() * 2 / 3);
        EXPECT_GT(c.a, 200);
        switch (row.hue) {
        // The leading channel must win by a margin, not just be the largest: 200,120,120 counts as
        // red, 200,150,120 does not.
        case Red: EXPECT_TRUE(c.r > c.g + 60 && c.r > c.b + 60) << int(c.r) << "," << int(c.g) << "," << int(c.b); break;
        // The pills are dark under their white labels: green leads by less.
        case Green: EXPECT_TRUE(c.g > c.r + 30 && c.g > c.b + 30) << int(c.r) << "," << int(c.g) << "," << int(c.b); break;
        // Blue needs a smaller lead over green than over red, so a blue leaning towards cyan still
        // passes.
        case Blue: EXPECT_TRUE(c.b > c.r + 60 && c.b > c.g + 20) << int(c.r) << "," << int(c.g) << "," << int(c.b); break;
        case Light: EXPECT_TRUE(c.r > 150 && c.g > 150 && c.b > 150) << int(c.r) << "," << int(c.g) << "," << int(c.b); break;
        }
    }
}

} // namespace
} // namespace Nuzo
