// The font step's output, written into a temporary folder and loaded with the
// framework's font reader, as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/fonts/FontCatalogue.h"
#include "tools/assetgen/fonts/FontLayerPlan.h"
#include "tools/assetgen/fonts/GlyphSheet.h"

namespace AssetGen {
namespace {

// The size of a PNG file from its header chunk; false when it is no PNG.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // The 24 bytes reach from the file signature to the end of the height, so a missing or shorter
    // file fails the read. Of the signature only the letters P and N are checked.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N')
        return false;
    // Both sizes are stored high byte first: the bytes 0, 0, 2, 88 give 2 << 8 | 88 = 600.
    const auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    width = be32(16);
    height = be32(20);
    return true;
}

// Answers a font's request for a layer image as the game does: the three
// atlas-hosted paths with an image of their atlas cell, any other path with
// the PNG file beside the descriptor. Images carry only their size: enough to
// load and measure.
class BundleFontImages {
public:
    // Installs a loader that stays in place until the destructor clears it, so the object must
    // live as long as fonts are being loaded. The loader holds its own copy of the folder name and
    // shares the request list, so it never refers back to this object.
    explicit BundleFontImages(const std::string& bundleDir) {
        Nuzo::SetFontImageLoader([bundleDir, requests = mRequests](Nuzo::NuzoAppBase*, const std::string& path) {
            requests->push_back(path);
            auto image = std::make_shared<Nuzo::Image>();
            bool found = false;
            for (const AtlasFontLayer& hosted : kAtlasFontLayers)
                if (path == bundleDir + "/" + hosted.path) {
                    image->mWidth = hosted.width;
                    image->mHeight = hosted.height;
                    found = true;
                }
            // Requested paths carry no extension, so it is added here. With neither an atlas cell
            // nor a readable PNG the font gets an empty reference, which the layer test then sees
            // as a null image.
            if (!found && !PngSize(path + ".png", image->mWidth, image->mHeight))
                return Nuzo::FontSheetRef();
            return Nuzo::FontSheetRef(image);
        });
    }
    // Clearing the loader is also why copying is forbidden: a copy going out of scope would take
    // the loader away from the object still in use.
    ~BundleFontImages() { Nuzo::SetFontImageLoader(nullptr); }
    BundleFontImages(const BundleFontImages&) = delete;
    BundleFontImages& operator=(const BundleFontImages&) = delete;

    const std::vector<std::string>& Requests() const { return *mRequests; }

private:
    // Shared with the installed loader, which appends each path before looking it up, so requests
    // that find no image are listed too.
    std::shared_ptr<std::vector<std::string>> mRequests = std::make_shared<std::vector<std::string>>();
};

// Writing the fonts is done once for the whole suite, while the image loader and its request list
// are new for each test. Tests therefore only read the folder, and one test's requests never show
// up in another's.
class GeneratedFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sBundle = new ZrTest::TempDir();
        std::string error;
        ASSERT_TRUE(WriteFonts(sBundle->Path(), error)) << error;
    }
    static void TearDownTestSuite() {
        delete sBundle;
        sBundle = nullptr;
    }

    // No application object is needed: the loader installed by mImages ignores that argument. The
    // descriptor is found by the font's stem, in the folder's fonts directory.
    std::unique_ptr<Nuzo::ImageFont> Load(const FontSpec& spec) {
        return std::make_unique<Nuzo::ImageFont>(static_cast<Nuzo::NuzoAppBase*>(nullptr), *sBundle / (std::string("fonts/") + spec.stem + ".txt"));
    }
    // The id must be in the catalogue, as the lookup's result is dereferenced at once.
    std::unique_ptr<Nuzo::ImageFont> Load(const char* id) { return Load(*FindFont(id)); }

    static ZrTest::TempDir* sBundle;
    // Reads sBundle while the fixture is being built, so the suite's setup must have created the
    // folder before.
    BundleFontImages mImages{sBundle->Path()};
};

ZrTest::TempDir* GeneratedFontTest::sBundle = nullptr;

TEST_F(GeneratedFontTest, EveryFontLoadsWithTheLayersOfItsLook) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        auto font = Load(spec);
        ASSERT_TRUE(font->mFontData->mLoaded);
        const LayerPlan plan = PlanFor(spec.look);
        // Stops the test on a different count, because the loop below steps through plan.layers by
        // its own index and would otherwise run past the planned layers.
        ASSERT_EQ(font->mFontData->mLayerList.size(), static_cast<size_t>(plan.count));
        int index = 0;
        for (const Nuzo::FontLayer& layer : font->mFontData->mLayerList) {
            EXPECT_NE(static_cast<Nuzo::Image*>(layer.mImage), nullptr) << layer.mName;
            // The under-layer is drawn first, the glyphs' own layer last.
            EXPECT_EQ(layer.mName, Nuzo::StringToUpper(plan.layers[index++].name));
        }
        EXPECT_EQ(font->GetPointSize(), spec.pixelSize);
    }
}

TEST_F(GeneratedFontTest, EveryLayerHasEveryCharacterOfItsFontWithACell) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        auto font = Load(spec);
        for (const Nuzo::FontLayer& layer : font->mFontData->mLayerList) {
            // The space is tested apart from spec.chars and for its width alone: it needs to move
            // the pen but has nothing to show, whereas the characters below must also have an
            // image cell of some width.
            ASSERT_NE(layer.FindChar(L' '), nullptr);
            EXPECT_GT(layer.FindChar(L' ')->mWidth, 0);
            for (const char* c = spec.chars; *c != '\0'; ++c) {
                const Nuzo::CharData* record = layer.FindChar(static_cast<wchar_t>(*c));
                ASSERT_NE(record, nullptr) << "character " << *c << " in layer " << layer.mName;
                EXPECT_GT(record->mImageRect.mWidth, 0) << *c;
                EXPECT_GT(record->mWidth, 0) << *c;
            }
        }
    }
}

// The catalogue's own character list cannot show that a character was left out of it, so real
// texts are checked against the loaded fonts instead.
TEST_F(GeneratedFontTest, TextsTheGameDrawsAreFullyCovered) {
    const struct {
        const char* font;
        const wchar_t* text;
    } rows[] = {
        {"FONT_TIMER", L"1:00"},          {"FONT_TIMER", L"0:07"},
        {"FONT_TIMER", L"fiery speed"},   {"FONT_TIMER", L"last hurrah"},
        {"FONT_SCORE", L"12,345,678"},    {"FONT_HUGE", L"TIME UP!"},
        {"FONT_HUGE", L"LEVEL 12"},       {"FONT_BOOST_TITLE", L"DOZ'A ZIZ"},
        {"FONT_CURRENCY", L"$0.99"},      {"FONT_LEVEL_XP", L"Gemhunter Lv 1"},
        {"FONT_STATS", L"25k"},           {"FONT_MULTIPLIER_GEMS", L"x5"},
        {"FONT_TEXT", L"\"Quoted\" \\ back-slashed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.font);
        auto font = Load(row.font);
        // The last layer is the one with the glyphs themselves; an under-layer alone would not
        // make a text readable.
        const Nuzo::FontLayer& main = font->mFontData->mLayerList.back();
        for (const wchar_t* c = row.text; *c != L'\0'; ++c)
            EXPECT_NE(main.FindChar(*c), nullptr) << static_cast<char>(*c);
        EXPECT_GT(font->StringWidth(row.text), 0);
    }
}

TEST_F(GeneratedFontTest, KerningFromTheFaceReachesTheReader) {
    auto font = Load("FONT_HUGE");
    // The pair also gets the layer's spacing, so the kerning has to pull the letters together by
    // more than that to pass.
    EXPECT_LT(font->StringWidth(L"AV"), font->StringWidth(L"A") + font->StringWidth(L"V"));
    // A pair the face does not kern is only spaced apart.
    const int spacing = font->mFontData->mLayerList.back().mSpacing;
    // Spacing counts once, between the letters, and not after the last: with H 30 wide and a
    // spacing of 1, the pair measures 61.
    EXPECT_EQ(font->StringWidth(L"HH"), 2 * font->StringWidth(L"H") + spacing);
}

// The bounds are in whole pixels, rounded down. For a pixel size of 25 and no headroom, the height
// must lie from 25 to 37 and the ascent from 18 to 25; a headroom of 6 moves all four bounds up by
// 6.
TEST_F(GeneratedFontTest, LineMetricsSuitTheSize) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        auto font = Load(spec);
        font->Prepare();
        // A font's headroom is empty space it asks for above its letters.
        EXPECT_GE(font->GetHeight() - spec.headroom, spec.pixelSize);
        EXPECT_LE(font->GetHeight() - spec.headroom, spec.pixelSize * 3 / 2);
        EXPECT_GE(font->GetAscent() - spec.headroom, spec.pixelSize * 3 / 4);
        EXPECT_LE(font->GetAscent() - spec.headroom, spec.pixelSize);
    }
}

TEST_F(GeneratedFontTest, AtlasHostedLayersAreAskedForByTheirRegisteredPathsAndNotWritten) {
    for (const AtlasFontLayer& hosted : kAtlasFontLayers) {
        SCOPED_TRACE(hosted.imageId);
        auto font = Load(hosted.fontId);
        ASSERT_TRUE(font->mFontData->mLoaded);
        // Has no extension, to match the request exactly as the loader records it. The file check
        // below adds ".png", the name under which an image beside the descriptor would be found.
        const std::string path = *sBundle / hosted.path;
        EXPECT_NE(std::find(mImages.Requests().begin(), mImages.Requests().end(), path), mImages.Requests().end());
        EXPECT_FALSE(sBundle->Exists(std::string(hosted.path) + ".png"));
    }
}

} // namespace
} // namespace AssetGen
