/*
 * Loads the resources of manifests for real, from image, sound and font files written into a
 * bundle folder, and checks what ends up in the records, the sound manager and the error text. A
 * test writes its files and a manifest first, then parses, starts a group and calls
 * LoadNextResource until it returns false; ParseAndLoad and LoadGroup wrap those steps. Records
 * are created by parsing and outlive loading and deleting, so tests look at them directly to tell
 * loaded from unloaded, while the manager's Throw lookups show what a caller would get. The first
 * load error stops a group and stays recorded until another start.
 */
#include "NuzoAppFramework/audio/SoundInstance.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "tests/NuzoAppFramework/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Nuzo::ResourceManager;
using Nuzo::ResourceManagerException;
using ImageRes = ResourceManager::ImageRes;
using SoundRes = ResourceManager::SoundRes;

class ResourceLoadTest : public ZrTest::ResourceAppFixture {
protected:
    // Wraps the body in one group spelled Main. The spelling matters to the tests, because
    // starting a group ignores case while counting and deleting do not.
    void WriteGroup(const std::string& body) {
        WriteManifest("<ResourceManifest>\n<Resources id=\"Main\">\n" + body + "\n</Resources>\n</ResourceManifest>\n");
    }
    // Finds the record whether or not it is loaded, unlike GetImageThrow, which throws for a
    // record without an image.
    ImageRes* ImageRecord(const std::string& id) { return ZrTest::FindImageRecord(Manager(), id); }
    SoundRes* SoundRecord(const std::string& id) { return ZrTest::FindSoundRecord(Manager(), id); }
    Nuzo::ImageFont* LoadedFont(const std::string& id) {
        // The cast gives null for a font of another class, so callers that dereference the result
        // rely on the manifest naming an image font.
        return dynamic_cast<Nuzo::ImageFont*>(Manager().GetFontThrow(id));
    }
    // The text of the exception the lookup throws; empty when none.
    template <typename Lookup>
    std::string ThrownText(Lookup lookup) {
        try {
            lookup();
        } catch (const ResourceManagerException& e) {
            // Only the manager's own exception is turned into text; anything else thrown leaves
            // the helper and fails the test.
            return e.mText;
        }
        return "";
    }
};

// --- groups ----------------------------------------------------------------------

TEST_F(ResourceLoadTest, EachCallLoadsOneResourceInManifestOrder) {
    WriteImage("a.png", 4, 4);
    WriteSound("beep.caf");
    WriteFont("font.txt", "glyphs.png");
    WriteGroup("<Image id=\"IMAGE_A\" path=\"a.png\"/>\n<Sound id=\"SOUND_BEEP\" path=\"beep\"/>\n"
               "<Font id=\"FONT_MAIN\" path=\"font.txt\"/>\n<Image id=\"IMAGE_P\" path=\"!program\"/>");
    ASSERT_TRUE(Manager().ParseResourcesFile("resources.xml"));
    // Four records are declared but three counted, since IMAGE_P is supplied by the program. The
    // same three are what the calls below load.
    EXPECT_EQ(Manager().GetNumResources("Main"), 3);

    Manager().StartLoadResources("Main");
    ASSERT_TRUE(Manager().LoadNextResource());
    EXPECT_TRUE(ImageRecord("IMAGE_A")->IsLoaded());
    // One call loads one record, so the sound that follows the image in the manifest is still
    // waiting.
    EXPECT_FALSE(SoundRecord("SOUND_BEEP")->IsLoaded());
    ASSERT_TRUE(Manager().LoadNextResource());
    ASSERT_TRUE(Manager().LoadNextResource()) << Manager().GetErrorText();
    // False ends the loop both when the group is done and when a load fails, so HadError has to
    // tell the two apart.
    EXPECT_FALSE(Manager().LoadNextResource());
    EXPECT_FALSE(Manager().HadError());

    Nuzo::SharedImageRef image = Manager().GetImageThrow("IMAGE_A");
    EXPECT_EQ(static_cast<Nuzo::Image*>(image)->GetWidth(), 4);
    // The lookup returns the sound's id. It is 0 because ids are handed out from the lowest free
    // one and this is the first sound.
    EXPECT_EQ(Manager().GetSoundThrow("SOUND_BEEP"), 0);
    EXPECT_EQ(LoadedFont("FONT_MAIN")->StringWidth(L"AB"), 16);
    // Nothing gives a program-supplied record an object.
    EXPECT_EQ(ThrownText([&] { Manager().GetImageThrow("IMAGE_P"); }), "Image resource not found: IMAGE_P");
}

TEST_F(ResourceLoadTest, GroupsStartInAnyCaseAndUnknownGroupsLoadNothing) {
    WriteImage("a.png", 2, 2);
    WriteGroup("<Image id=\"IMAGE_A\" path=\"a.png\"/>");
    EXPECT_EQ(ParseAndLoad("main"), "");
    EXPECT_TRUE(ImageRecord("IMAGE_A")->IsLoaded());
    // Main was just started as main, yet counting under that spelling finds nothing.
    EXPECT_EQ(Manager().GetNumResources("main"), 0);

    // LoadGroup returns how many resources it loaded. An unknown group is therefore an empty one
    // and not an error.
    EXPECT_EQ(LoadGroup("Nowhere"), 0);
    EXPECT_FALSE(Manager().HadError());
}

TEST_F(ResourceLoadTest, AGroupOfProgramResourcesLoadsAndCountsNothing) {
    WriteGroup("<Image id=\"IMAGE_P\" path=\"!program\"/>\n<Sound id=\"SOUND_P\" path=\"!program\"/>");
    EXPECT_EQ(ParseAndLoad("Main"), "");
    EXPECT_EQ(Manager().GetNumResources("Main"), 0);
}

TEST_F(ResourceLoadTest, LoadingAgainOnlyLoadsWhatIsStillUnloaded) {
    WriteImage("a.png", 2, 2);
    WriteSound("beep.caf");
    WriteGroup("<Image id=\"IMAGE_A\" path=\"a.png\"/>\n<Sound id=\"SOUND_BEEP\" path=\"beep\"/>");
    ASSERT_TRUE(Manager().ParseResourcesFile("resources.xml"));
    EXPECT_EQ(LoadGroup("Main"), 2);
    // The second start goes over the same records and skips the ones that already hold their
    // object.
    EXPECT_EQ(LoadGroup("Main"), 0);

    Manager().DeleteResources("main"); // groups compare byte for byte here
    EXPECT_TRUE(SoundRecord("SOUND_BEEP")->IsLoaded());
    Manager().DeleteResources("Main");
    EXPECT_FALSE(SoundRecord("SOUND_BEEP")->IsLoaded());
    EXPECT_FALSE(ImageRecord("IMAGE_A")->IsLoaded());
    // Deleting drops the loaded object but keeps the record, so the lookup fails while a new start
    // can load both resources again.
    EXPECT_EQ(ThrownText([&] { Manager().GetSoundThrow("SOUND_BEEP"); }), "Sound resource not found: SOUND_BEEP");
    EXPECT_EQ(LoadGroup("Main"), 2);
}

// --- failures ---------------------------------------------------------------------

struct LoadFailureRow {
    // Serves as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::string group; // the group's body; files: good.png, beep.caf, font.txt, broken.txt, noise.caf
    std::string error; // {DIR} stands for the bundle folder
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes, so it has to stay in the row's namespace.
void PrintTo(const LoadFailureRow& row, std::ostream* out) { *out << row.name; }

class LoadFailureTest : public ResourceLoadTest, public ::testing::WithParamInterface<LoadFailureRow> {};

TEST_P(LoadFailureTest, StopsTheGroupWithTheLoadsMessage) {
    const LoadFailureRow& row = GetParam();
    WriteImage("good.png", 2, 2);
    WriteSound("beep.caf");
    WriteFont("font.txt", "glyphs.png");
    mBundle.WriteFile("broken.txt", "CreateLayer;\n");
    mBundle.WriteFile("noise.caf", "not a sound at all");
    // A resource that would load without trouble follows each failing one; if it ends up loaded,
    // the group did not stop at the error.
    WriteGroup(row.group + "\n<Image id=\"IMAGE_AFTER\" path=\"good.png\"/>");
    std::string expected = row.error;
    // The 5 below is the length of {DIR}. Rows without the mark, such as the one for system fonts,
    // pass through unchanged.
    for (std::size_t dir = expected.find("{DIR}"); dir != std::string::npos; dir = expected.find("{DIR}"))
        expected.replace(dir, 5, BundleDir());

    EXPECT_EQ(ParseAndLoad("Main"), expected);
    // The group stopped: what came after stays unloaded until the next start.
    EXPECT_FALSE(ImageRecord("IMAGE_AFTER")->IsLoaded());
    // Asking again does not skip the failed record and go on; the load is over until
    // StartLoadResources.
    EXPECT_FALSE(Manager().LoadNextResource());
    // The first error stays recorded, so a lookup reports it.
    EXPECT_EQ(ThrownText([&] { Manager().GetImageThrow("IMAGE_AFTER"); }), expected);
}

// Each row fails at a different point of a load. good.png is 2 by 2 pixels, so 3 rows or 3 columns
// cannot be cut from it, a check that parsing cannot make because it does not open the image.
// Loads run in manifest order, so a reference to a font further down finds nothing yet, and a
// reference naming an image fails because only fonts are looked up. Sound messages show the path
// as the manifest gives it, without an extension.
INSTANTIATE_TEST_SUITE_P(
    Resources, LoadFailureTest,
    ::testing::Values(
        LoadFailureRow{"MissingImage", "<Image id=\"IMAGE_X\" path=\"missing.png\"/>",
                       "Failed to load image: {DIR}missing.png"},
        LoadFailureRow{"ImageFileIsAFolder", "<Image id=\"IMAGE_X\" path=\".\"/>", "Failed to load image: {DIR}."},
        LoadFailureRow{"MoreRowsThanPixels", "<Image id=\"IMAGE_X\" path=\"good.png\" rows=\"3\"/>",
                       "More rows or cols than pixels: {DIR}good.png"},
        LoadFailureRow{"MoreColsThanPixels", "<Image id=\"IMAGE_X\" path=\"good.png\" cols=\"3\" anim=\"loop\"/>",
                       "More rows or cols than pixels: {DIR}good.png"},
        LoadFailureRow{"MissingSound", "<Sound id=\"SOUND_X\" path=\"missing\"/>",
                       "Failed to load sound: {DIR}missing"},
        LoadFailureRow{"SoundThatIsNoCaf", "<Sound id=\"SOUND_X\" path=\"noise\"/>",
                       "Failed to load sound: {DIR}noise"},
        LoadFailureRow{"BrokenFontDescriptor", "<Font id=\"FONT_X\" path=\"broken.txt\"/>",
                       "Failed to load font: {DIR}broken.txt"},
        LoadFailureRow{"FontOfUnknownKind", "<Font id=\"FONT_X\" path=\"good.png\"/>",
                       "Failed to load font: {DIR}good.png"},
        LoadFailureRow{"LegacyFontStripMissing",
                       "<Font id=\"FONT_X\" path=\"widths.txt\" image=\"/nonexistent/strip.png\"/>",
                       "Failed to load image: /nonexistent/strip.png"},
        LoadFailureRow{"SystemFont", "<Font id=\"FONT_X\" path=\"!sys:Sans\" size=\"10\"/>", "SysFont not supported"},
        LoadFailureRow{"RefToALaterFont",
                       "<Font id=\"FONT_COPY\" path=\"!ref:FONT_MAIN\"/>\n<Font id=\"FONT_MAIN\" path=\"font.txt\"/>",
                       "Ref font not found: FONT_MAIN"},
        LoadFailureRow{"RefToAnImage", "<Image id=\"IMAGE_Y\" path=\"good.png\"/>\n<Font id=\"FONT_X\" path=\"!ref:IMAGE_Y\"/>",
                       "Ref font not found: IMAGE_Y"}),
    [](const ::testing::TestParamInfo<LoadFailureRow>& info) { return std::string(info.param.name); });

TEST_F(ResourceLoadTest, ALaterLookupFailureCarriesTheEarlierError) {
    WriteGroup("<Image id=\"IMAGE_X\" path=\"missing.png\"/>");
    std::string loadError = ParseAndLoad("Main");
    // Without an error to carry over, the comparison below would prove nothing.
    ASSERT_FALSE(loadError.empty());
    // FONT_NONE is declared nowhere, yet the message is the image's: a recorded error takes the
    // place of the lookup's own text.
    EXPECT_EQ(ThrownText([&] { Manager().GetFontThrow("FONT_NONE"); }), loadError);
    // A new start clears it.
    Manager().StartLoadResources("Other");
    EXPECT_EQ(ThrownText([&] { Manager().GetFontThrow("FONT_NONE"); }), "Font resource not found: FONT_NONE");
}

TEST_F(ResourceLoadTest, RunningOutOfSoundIds) {
    WriteSound("beep.caf");
    // Takes each id from 0 to kMaxSounds - 1 directly in the sound manager, behind the resource
    // manager's back, so the search for a free id has to ask the sound manager.
    for (uint32_t id = 0; id < Nuzo::SoundManager::kMaxSounds; ++id)
        ASSERT_TRUE(mSounds->LoadSound(id, BundleDir() + "beep"));
    WriteGroup("<Sound id=\"SOUND_X\" path=\"beep\"/>");
    EXPECT_EQ(ParseAndLoad("Main"), "Out of free sound ids");
}

// --- images ------------------------------------------------------------------------

TEST_F(ResourceLoadTest, ImagesGetTheirFormatGridAndAnimation) {
    // The three records use one file but different variants, so each gets an image of its own;
    // with equal variants they would share one and overwrite each other's grid. IMAGE_565 names
    // r5g6b5 first, yet a4r4g4b4 decides its format.
    WriteImage("cels.png", 8, 4);
    WriteGroup("<Image id=\"IMAGE_PLAIN\" path=\"cels.png\" variant=\"plain\"/>\n"
               "<Image id=\"IMAGE_565\" path=\"cels.png\" variant=\"565\" r5g6b5=\"\" a4r4g4b4=\"\"/>\n"
               "<Image id=\"IMAGE_CELS\" path=\"cels.png\" variant=\"cels\" a1r5g5b5=\"\" rows=\"2\" cols=\"4\" "
               "anim=\"once\" framedelay=\"3\"/>");
    ASSERT_EQ(ParseAndLoad("Main"), "");
    Nuzo::Image* plain = ImageRecord("IMAGE_PLAIN")->mImage;
    EXPECT_EQ(plain->mPixelFormat, PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(plain->mNumRows, 1);
    EXPECT_EQ(plain->mNumCols, 1);
    EXPECT_EQ(plain->mAnimInfo, nullptr);
    // The first flag in the manifest's order wins.
    EXPECT_EQ(static_cast<Nuzo::Image*>(ImageRecord("IMAGE_565")->mImage)->mPixelFormat, PIXEL_FORMAT_RGBA4444);

    Nuzo::Image* cels = ImageRecord("IMAGE_CELS")->mImage;
    EXPECT_EQ(cels->mPixelFormat, PIXEL_FORMAT_RGBA5551);
    // 8 pixels over 4 columns and 4 pixels over 2 rows give cels of 2 by 2.
    EXPECT_EQ(cels->GetCelWidth(), 2);
    EXPECT_EQ(cels->GetCelHeight(), 2);
    ASSERT_NE(cels->mAnimInfo, nullptr);
    EXPECT_EQ(cels->mAnimInfo->mAnimType, 1);
    // The animation runs along the larger side of the grid, 4 columns, so 4 frames of delay 3 make
    // 12.
    EXPECT_EQ(cels->mAnimInfo->mTotalAnimTime, 12);
    // The image must not point into the record; it holds animation data of its own.
    EXPECT_NE(cels->mAnimInfo, &ImageRecord("IMAGE_CELS")->mAnimInfo);
}

// What a group's start hands to the decoders: the image files its loads will
// read, so records already loaded are left out.
TEST_F(ResourceLoadTest, TheFilesToDecodeAheadLeaveOutWhatIsLoaded) {
    WriteImage("a.png", 2, 2);
    WriteImage("b.png", 2, 2);
    WriteGroup("<Image id=\"IMAGE_A\" path=\"a.png\"/>\n<Image id=\"IMAGE_B\" path=\"b.png\"/>");
    ASSERT_TRUE(Manager().ParseResourcesFile("resources.xml"));
    Manager().StartLoadResources("Main");
    // One call loads only IMAGE_A, the first in the manifest, which leaves the group half loaded
    // for the query.
    ASSERT_TRUE(Manager().LoadNextResource());
    const std::vector<Nuzo::ImageFileRequest> left = Manager().ImageFilesToLoad("Main");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, BundleDir() + "b.png");
}

TEST_F(ResourceLoadTest, RecordsOfOnePathAndVariantShareOneImage) {
    WriteImage("sheet.png", 8, 8);
    WriteGroup("<Image id=\"IMAGE_FIRST\" path=\"sheet.png\" a4r4g4b4=\"\" anim=\"loop\" rows=\"2\"/>\n"
               "<Image id=\"IMAGE_SECOND\" path=\"SHEET.png\" cols=\"4\"/>\n"
               "<Image id=\"IMAGE_OTHER\" path=\"sheet.png\" variant=\"b\"/>");
    ASSERT_EQ(ParseAndLoad("Main"), "");
    Nuzo::Image* first = ImageRecord("IMAGE_FIRST")->mImage;
    Nuzo::Image* second = ImageRecord("IMAGE_SECOND")->mImage;
    // The paths differ in case only, and that does not keep the records from sharing.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, static_cast<Nuzo::Image*>(ImageRecord("IMAGE_OTHER")->mImage));
    // Format from the first load; grid from the later one; the earlier
    // animation stays because the later record has none.
    EXPECT_EQ(first->mPixelFormat, PIXEL_FORMAT_RGBA4444);
    // The second record gives no rows, and its default of 1 replaces the 2 of the first. The grid
    // is taken over as a whole, not attribute by attribute.
    EXPECT_EQ(first->mNumRows, 1);
    EXPECT_EQ(first->mNumCols, 4);
    ASSERT_NE(first->mAnimInfo, nullptr);
    EXPECT_EQ(first->mAnimInfo->mAnimType, 3);
}

// --- fonts ---------------------------------------------------------------------------

TEST_F(ResourceLoadTest, ARefFontSharesTheDataAndAddsItsOwnTags) {
    WriteFont("font.txt", "glyphs.png");
    WriteGroup("<Font id=\"FONT_MAIN\" path=\"font.txt\" tags=\"outline\"/>\n"
               "<Font id=\"FONT_COPY\" path=\"!ref:FONT_MAIN\" tags=\"shadow,\tglow\"/>");
    ASSERT_EQ(ParseAndLoad("Main"), "");
    Nuzo::ImageFont* main = LoadedFont("FONT_MAIN");
    Nuzo::ImageFont* copy = LoadedFont("FONT_COPY");
    // The reference makes a font object of its own over shared glyph data, so adding tags to the
    // copy leaves the original's list as it was.
    ASSERT_NE(copy, main);
    EXPECT_EQ(copy->mFontData, main->mFontData);
    EXPECT_EQ(main->mTags, (std::vector<std::string>{"OUTLINE"}));
    // Tags are stored in upper case, the inherited ones first and the copy's own after them.
    EXPECT_EQ(copy->mTags, (std::vector<std::string>{"OUTLINE", "SHADOW", "GLOW"}));
    EXPECT_TRUE(copy->mActiveLayersValid);
}

// A tag list longer than the 1023 characters of a fixed buffer loads whole.
TEST_F(ResourceLoadTest, ALongTagListLosesNoTag) {
    WriteFont("font.txt", "glyphs.png");
    std::string tags;
    for (int i = 0; i < 300; ++i)
        tags += "layer" + std::to_string(i) + " ";
    // 10 tags of 7 characters, 90 of 8 and 200 of 9, blanks included, make 2590.
    ASSERT_GT(tags.size(), 1023u);
    WriteGroup("<Font id=\"FONT_MAIN\" path=\"font.txt\" tags=\"" + tags + "\"/>");
    ASSERT_EQ(ParseAndLoad("Main"), "");
    Nuzo::ImageFont* font = LoadedFont("FONT_MAIN");
    EXPECT_EQ(font->mTags.size(), 300u);
    // The query is in lower case although tags are stored in upper case, so it also shows that
    // HasTag ignores case.
    EXPECT_TRUE(font->HasTag("layer299"));
}

// --- sounds -----------------------------------------------------------------------------

TEST_F(ResourceLoadTest, SoundsGetTheirBaseVolumeAndPanOnlyWhenGiven) {
    WriteSound("beep.caf");
    WriteGroup("<Sound id=\"SOUND_PLAIN\" path=\"beep\"/>\n"
               "<Sound id=\"SOUND_SILENT\" path=\"beep\" volume=\"0\" pan=\"0\"/>\n"
               "<Sound id=\"SOUND_LEFT\" path=\"beep\" volume=\"0.4\" pan=\"-25\"/>\n"
               "<Sound id=\"SOUND_NEGATIVE\" path=\"beep\" volume=\"-1.5\"/>");
    ASSERT_EQ(ParseAndLoad("Main"), "");
    int plain = Manager().GetSoundThrow("SOUND_PLAIN");
    int silent = Manager().GetSoundThrow("SOUND_SILENT");
    int left = Manager().GetSoundThrow("SOUND_LEFT");
    int negative = Manager().GetSoundThrow("SOUND_NEGATIVE");
    // Each record gets the next free id, even though all four name the same file.
    EXPECT_EQ((std::vector<int>{plain, silent, left, negative}), (std::vector<int>{0, 1, 2, 3}));
    // A negative volume counts as not given, which covers both the default of -1 and the -1.5
    // written out. Zero is a real volume, so SOUND_SILENT under id 1 is set to 0.
    EXPECT_EQ(mSounds->baseVolumes, (std::map<uint32_t, double>{{1u, 0.0}, {2u, 0.4}}));
    // For pan the default is 0, so a written 0 cannot be told from none and only the -25 reaches
    // the sound manager.
    EXPECT_EQ(mSounds->basePans, (std::map<uint32_t, int32_t>{{2u, -25}}));
    Nuzo::SoundInstance* instance = mSounds->GetSoundInstance(static_cast<uint32_t>(left));
    ASSERT_NE(instance, nullptr);
    instance->Release();

    Manager().DeleteResources("");
    // Deleting the records' sounds has to release them in the sound manager too, not just clear
    // the ids in the records.
    EXPECT_EQ(mSounds->GetNumSounds(), 0);
}

} // namespace
