/*
 * Parses resource manifests without loading anything and checks the records, defaults, group lists
 * and error messages that come out. A test hands manifest text to Parse or ParseGroup, which write
 * it into the bundle folder and have the manager read it back; the helpers then fetch records by
 * kind and identifier. Attributes are read in file order, so SetDefaults affects only what follows
 * it. Parsing stops at the first error but keeps the records made up to then. The last part of the
 * picture is the list of image files a group will read, which can be had from a manager or
 * straight from a manifest.
 */
#include "Common/FileSizeLimits.h"
#include "NuzoAppFramework/resources/ManifestImageFiles.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/NuzoAppFramework/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Nuzo {
// Sits in the type's own namespace because GoogleTest finds it by argument-dependent lookup. The
// colour is shown in hex, the way alphacolor is written in a manifest.
inline void PrintTo(const ImageFileRequest& file, std::ostream* out) {
    *out << "{" << file.path << ", format " << file.format << ", colour " << std::hex << file.alphaComposeColor << "}";
}
} // namespace Nuzo

namespace {

using Nuzo::ResourceManager;
using ImageRes = ResourceManager::ImageRes;
using SoundRes = ResourceManager::SoundRes;
using FontRes = ResourceManager::FontRes;

// The manager reading a manifest of the bundle; nothing is loaded.
class ManifestTest : public ZrTest::BundleFixture {
protected:
    // The file is written before the manager is asked for it by its bare name; the manager finds
    // it in the bundle folder.
    bool Parse(const std::string& text) {
        WriteManifest(text);
        return mManager.ParseResourcesFile("resources.xml");
    }
    // The manifest with the group's body between its tags.
    bool ParseGroup(const std::string& body) {
        return Parse("<ResourceManifest>\n<Resources id=\"Main\">\n" + body + "\n</Resources>\n</ResourceManifest>\n");
    }
    ImageRes* Image(const std::string& id) { return ZrTest::FindImageRecord(mManager, id); }
    SoundRes* Sound(const std::string& id) { return ZrTest::FindSoundRecord(mManager, id); }
    FontRes* Font(const std::string& id) { return ZrTest::FindFontRecord(mManager, id); }
    // Identifiers come back in the order of the group's list, which lets tests check order and
    // generated names in one comparison.
    std::vector<std::string> GroupIds(const std::string& group) {
        std::vector<std::string> ids;
        for (ResourceManager::BaseRes* res : mManager.mGroupLists[group])
            ids.push_back(res->mId);
        return ids;
    }

    // Parsing needs no application object, so the manager is made without one.
    ResourceManager mManager{nullptr};
};

// --- errors --------------------------------------------------------------------

struct ManifestErrorRow {
    // Becomes the suffix of the test name, so it is limited to letters, digits and underscores.
    const char* name;
    std::string manifest;
    // " in File '" and the manifest's path stand for {FILE}.
    std::string error;
};

// Keeps GoogleTest from dumping the row's bytes; the name is enough to find the row.
void PrintTo(const ManifestErrorRow& row, std::ostream* out) { *out << row.name; }

class ManifestErrorTest : public ManifestTest, public ::testing::WithParamInterface<ManifestErrorRow> {};

TEST_P(ManifestErrorTest, FailsWithTheFirstErrorAndItsPlace) {
    const ManifestErrorRow& row = GetParam();
    EXPECT_FALSE(Parse(row.manifest));
    std::string expected = row.error;
    std::size_t file = expected.find("{FILE}");
    // The mark is 6 characters long and occurs at most once in a row. The path is known only at
    // run time, so it cannot be written into the table.
    if (file != std::string::npos) expected.replace(file, 6, " in File '" + ManifestPath() + "'");
    EXPECT_EQ(mManager.GetErrorText(), expected);
    EXPECT_TRUE(mManager.HadError());
    // The parser lives only for the length of a call, and a failed parse must not leave it behind.
    EXPECT_EQ(mManager.mParser, nullptr);
}

const std::string kHead = "<ResourceManifest>\n<Resources id=\"Main\">\n";

INSTANTIATE_TEST_SUITE_P(
    Manifest, ManifestErrorTest,
    ::testing::Values(
        ManifestErrorRow{"WrongRoot", "<Manifest>\n</Manifest>\n", "Expecting ResourceManifest tag on Line 1{FILE}"},
        ManifestErrorRow{"EndsBeforeAnyTag", "<!-- nothing -->\n", "Expecting ResourceManifest tag on Line 2{FILE}"},
        ManifestErrorRow{"OtherSectionAtTop", "<ResourceManifest>\n<Group id=\"a\">\n</Group>\n</ResourceManifest>",
                         "Invalid Section 'Group' on Line 2{FILE}"},
        ManifestErrorRow{"TextAtTop", "<ResourceManifest>\nstray\n</ResourceManifest>",
                         "Element Not Expected 'stray' on Line 3{FILE}"},
        ManifestErrorRow{"GroupWithoutId", "<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>",
                         "No id specified. on Line 2{FILE}"},
        ManifestErrorRow{"GroupWithEmptyId", "<ResourceManifest>\n<Resources id=\"\">\n</Resources>\n</ResourceManifest>",
                         "No id specified. on Line 2{FILE}"},
        ManifestErrorRow{"OtherSectionInGroup", kHead + "<Picture path=\"a.png\"/>\n</Resources>\n</ResourceManifest>",
                         "Invalid Section 'Picture' on Line 3{FILE}"},
        ManifestErrorRow{"TextInGroup", kHead + "<Image path=\"a.png\"/>\nwords\n<Image path=\"b.png\"/>",
                         "Element Not Expected 'words' on Line 5{FILE}"},
        ManifestErrorRow{"CommentInsideResource", kHead + "<Image path=\"a.png\">\n<!-- no -->\n</Image>",
                         "Unexpected element found. on Line 4{FILE}"},
        ManifestErrorRow{"ChildInsideResource", kHead + "<Sound path=\"a\">\n<Sound path=\"b\"/>\n</Sound>",
                         "Unexpected element found. on Line 4{FILE}"},
        ManifestErrorRow{"NoPath", kHead + "<Image id=\"IMAGE_A\"/>", "No path specified. on Line 3{FILE}"},
        ManifestErrorRow{"EmptyPath", kHead + "<Font path=\"\"/>", "No path specified. on Line 3{FILE}"},
        ManifestErrorRow{"IdTakenInAnEarlierGroup",
                         kHead + "<Image id=\"IMAGE_A\" path=\"a.png\"/>\n</Resources>\n<Resources id=\"Other\">\n"
                                 "<Image id=\"IMAGE_A\" path=\"b.png\"/>\n</Resources>\n</ResourceManifest>",
                         "Resource already defined. on Line 6{FILE}"},
        ManifestErrorRow{"UnknownAnimation", kHead + "<Image path=\"a.png\" anim=\"bounce\"/>",
                         "Invalid animation type. on Line 3{FILE}"},
        ManifestErrorRow{"SysFontWithoutSize", kHead + "<Font path=\"!sys:Arial\"/>",
                         "SysFont needs point size on Line 3{FILE}"},
        ManifestErrorRow{"SysFontOfSizeZero", kHead + "<Font path=\"!sys:Arial\" size=\"0\"/>",
                         "SysFont needs point size on Line 3{FILE}"},
        ManifestErrorRow{"ZeroRows", kHead + "<Image path=\"a.png\" rows=\"0\" cols=\"4\"/>",
                         "Rows and cols must be 1 or more. on Line 3{FILE}"},
        ManifestErrorRow{"NegativeCols", kHead + "<Image path=\"a.png\" cols=\"-2\"/>",
                         "Rows and cols must be 1 or more. on Line 3{FILE}"},
        ManifestErrorRow{"ColsWithoutDigits", kHead + "<Image path=\"a.png\" cols=\"many\"/>",
                         "Rows and cols must be 1 or more. on Line 3{FILE}"},
        // Counts are bounded by what they describe: no image has more rows
        // than pixels on a side, a frame map names the image's cels, and
        // no frame takes two delays.
        ManifestErrorRow{"RowsPastTheLargestImage", kHead + "<Image path=\"a.png\" rows=\"2000000000\" anim=\"PingPong\"/>",
                         "Rows and cols must be 8192 or fewer. on Line 3{FILE}"},
        ManifestErrorRow{"ColsPastTheLargestImage", kHead + "<Image path=\"a.png\" cols=\"8193\"/>",
                         "Rows and cols must be 8192 or fewer. on Line 3{FILE}"},
        ManifestErrorRow{"FrameMapPastTheCels",
                         kHead + "<Image path=\"a.png\" rows=\"2\" cols=\"2\" anim=\"loop\" framemap=\"0,4\"/>",
                         "The frame map or the frame delays ask for more than the image's cels. on Line 3{FILE}"},
        ManifestErrorRow{"NegativeFrame", kHead + "<Image path=\"a.png\" cols=\"3\" anim=\"once\" framemap=\"-1\"/>",
                         "The frame map or the frame delays ask for more than the image's cels. on Line 3{FILE}"},
        ManifestErrorRow{"MoreDelaysThanFrames",
                         kHead + "<Image path=\"a.png\" cols=\"2\" anim=\"loop\" perframedelay=\"1,2,3\"/>",
                         "The frame map or the frame delays ask for more than the image's cels. on Line 3{FILE}"},
        ManifestErrorRow{"BrokenXml", kHead + "<Image path=\"a.png\"/>\n<Image path=",
                         "Unexpected End of File on Line 4{FILE}"},
        ManifestErrorRow{"OnlyTheFirstErrorCounts", kHead + "<Image path=\"a.png\" anim=\"x\"/>\n<Font path=\"\"/>",
                         "Invalid animation type. on Line 3{FILE}"}),
    [](const ::testing::TestParamInfo<ManifestErrorRow>& info) { return std::string(info.param.name); });

TEST_F(ManifestTest, AMissingManifestNamesOnlyTheFileAskedFor) {
    EXPECT_FALSE(mManager.ParseResourcesFile("nothing.xml"));
    // The message repeats the name passed in, not the full path, and has no line number because no
    // line was read.
    EXPECT_EQ(mManager.GetErrorText(), "Resource file not found: nothing.xml");
}

// A manifest that is there but cannot be used is said as it is, never missing.
TEST_F(ManifestTest, AManifestRefusedSaysItsOwnReason) {
    const std::string path = ManifestPath();
    // Each case first puts something at the manifest's path that cannot be read as a manifest;
    // layOut captures path by reference and runs only inside the loop below.
    const struct {
        const char* name;
        std::function<void()> layOut;
        const char* error;
    } cases[] = {
        {"past its limit, sparse",
         [&] {
             // The file has to exist before it can be resized. Growing it by size alone reaches
             // one byte past the limit without writing that much data.
             WriteManifest("");
             std::filesystem::resize_file(path, NuzoCommon::kMaxManifestFileBytes + 1);
         },
         "Resource file too large: resources.xml"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "Resource file not a regular file: resources.xml"},
        {"a link to itself", [&] { std::filesystem::create_symlink("resources.xml", path); },
         "Resource file unreadable: resources.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since neither a folder nor a link can be created
        // where something already exists. For the link this removes the link itself and does not
        // follow it.
        std::filesystem::remove_all(path);
        c.layOut();
        // A new manager for each case, so that no error recorded by an earlier one can show up
        // here.
        ResourceManager manager{nullptr};
        EXPECT_FALSE(manager.ParseResourcesFile("resources.xml"));
        EXPECT_EQ(manager.GetErrorText(), c.error);
    }
}

TEST_F(ManifestTest, RecordsBeforeAnErrorStayAndAWrongRootStillReadsItsGroups) {
    // The result is false because of the root's name, yet the group under it is read and its
    // record kept. A false result therefore does not mean an empty manager.
    EXPECT_FALSE(Parse("<Assets>\n<Resources id=\"Main\">\n<Image path=\"a.png\"/>\n</Resources>\n</Assets>\n"));
    EXPECT_EQ(GroupIds("Main"), (std::vector<std::string>{"a"}));
}

TEST_F(ManifestTest, AResourceWhoseOwnAttributesFailStaysRegistered) {
    EXPECT_FALSE(ParseGroup("<Image id=\"IMAGE_A\" path=\"a.png\" rows=\"0\"/>"));
    // The record is entered under its identifier before rows is checked, so it stays even though
    // that check fails the parse.
    EXPECT_NE(Image("IMAGE_A"), nullptr);
}

// --- structure, identifiers, paths and defaults ---------------------------------

TEST_F(ManifestTest, AnEmptyRootReadsWithoutGroups) {
    EXPECT_TRUE(Parse("<?xml version=\"1.0\"?>\n<ResourceManifest/>\n"));
    EXPECT_TRUE(mManager.mGroupLists.empty());
    EXPECT_EQ(mManager.GetErrorText(), "");
}

TEST_F(ManifestTest, AGroupCutOffAtACleanEndOfFileIsAccepted) {
    // The text ends right after a complete tag, with both closing tags absent. An end in the
    // middle of a tag is an error instead, as the BrokenXml row shows.
    EXPECT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"Main\">\n<Image path=\"a.png\"/>\n"));
    EXPECT_EQ(GroupIds("Main"), (std::vector<std::string>{"a"}));
}

TEST_F(ManifestTest, IdentifiersComeFromThePrefixAndTheIdOrTheFileName) {
    // Without an id the name is the part after the last slash, cut at its last dot:
    // art.v1/sub/gem.blue.png gives gem.blue, and the dot in folder.d plays no part in plain. The
    // slash at the end of the prefix is dropped, so B becomes IMAGE_B. The first three images come
    // before SetDefaults and get no prefix.
    ASSERT_TRUE(ParseGroup("<Image id=\"IMAGE_A\" path=\"a.png\"/>\n"
                           "<Image path=\"art.v1/sub/gem.blue.png\"/>\n"
                           "<Image path=\"folder.d/plain\"/>\n"
                           "<SetDefaults idprefix=\"IMAGE_/\"/>\n"
                           "<Image id=\"\" path=\"b.png\"/>\n"
                           "<Image path=\"!program\"/>\n"
                           "<Image id=\"B\" path=\"b.png\"/>"));
    EXPECT_EQ(GroupIds("Main"), (std::vector<std::string>{"IMAGE_A", "gem.blue", "plain", "IMAGE_", "IMAGE_!program",
                                                          "IMAGE_B"}));
}

TEST_F(ManifestTest, PathsJoinTheDefaultPathUnlessTheyBeginWithABang) {
    // A default path applies from its SetDefaults on, so A stays directly in the bundle folder
    // while B lands in gfx. The slash already at the end of gfx/ is not doubled.
    ASSERT_TRUE(ParseGroup("<Image id=\"A\" path=\"a.png\"/>\n"
                           "<SetDefaults path=\"gfx/\"/>\n"
                           "<Image id=\"B\" path=\"b.png\"/>\n"
                           "<Image id=\"C\" path=\"!target\"/>\n"
                           "<Image id=\"D\" path=\"!program\"/>"));
    EXPECT_EQ(Image("A")->mPath, BundleDir() + "a.png");
    EXPECT_EQ(Image("B")->mPath, BundleDir() + "gfx/b.png");
    EXPECT_EQ(Image("C")->mPath, "!target");
    // A bang alone does not make a resource program-supplied; only the !program path sets the
    // flag.
    EXPECT_FALSE(Image("C")->mFromProgram);
    EXPECT_TRUE(Image("D")->mFromProgram);
}

TEST_F(ManifestTest, ADefaultPathEndsWithItsGroupWhileAPrefixCarriesOn) {
    ASSERT_TRUE(Parse("<ResourceManifest>\n"
                      "<Resources id=\"One\">\n<SetDefaults path=\"gfx\" idprefix=\"P_\"/>\n</Resources>\n"
                      "<Resources id=\"Two\">\n<Image path=\"x.png\"/>\n</Resources>\n"
                      "</ResourceManifest>\n"));
    // Finding the image under P_x shows that the prefix set in group One still applies in group
    // Two.
    ImageRes* image = Image("P_x");
    ASSERT_NE(image, nullptr);
    // The path has no gfx in it, because the default path went back to the bundle folder when
    // group One ended.
    EXPECT_EQ(image->mPath, BundleDir() + "x.png");
    EXPECT_EQ(image->mGroup, "Two");
}

TEST_F(ManifestTest, KindsKeepSeparateIdentifiers) {
    // An identifier has to be unique only among records of its own kind, so the same name three
    // times is no clash here.
    ASSERT_TRUE(ParseGroup("<Image id=\"SAME\" path=\"a.png\"/>\n<Sound id=\"SAME\" path=\"a\"/>\n"
                           "<Font id=\"SAME\" path=\"a.txt\"/>"));
    EXPECT_NE(Image("SAME"), nullptr);
    EXPECT_NE(Sound("SAME"), nullptr);
    EXPECT_NE(Font("SAME"), nullptr);
}

TEST_F(ManifestTest, GroupsDifferingOnlyInCaseAreOneGroupInFileOrder) {
    ASSERT_TRUE(Parse("<ResourceManifest>\n"
                      "<Resources id=\"Main\">\n<Image path=\"b.png\"/>\n</Resources>\n"
                      "<Resources id=\"Other\">\n<Image path=\"c.png\"/>\n</Resources>\n"
                      "<Resources id=\"MAIN\">\n<Image path=\"a.png\"/>\n</Resources>\n"
                      "</ResourceManifest>\n"));
    // The list can be asked for in a third spelling, and b comes before a because records are kept
    // in file order, not sorted.
    EXPECT_EQ(GroupIds("main"), (std::vector<std::string>{"b", "a"}));
    // Counting compares the group as spelled, byte for byte.
    EXPECT_EQ(mManager.GetNumResources("Main"), 1);
    EXPECT_EQ(mManager.GetNumResources("MAIN"), 1);
    // Each record keeps the spelling of the tag it was read under, and no tag here says main.
    EXPECT_EQ(mManager.GetNumResources("main"), 0);
}

TEST_F(ManifestTest, ProgramSuppliedResourcesAreNotCounted) {
    ASSERT_TRUE(ParseGroup("<Image id=\"A\" path=\"!program\"/>\n<Image id=\"B\" path=\"b.png\"/>"));
    // Only B needs loading, so only B counts; this keeps the number in step with what a load goes
    // through.
    EXPECT_EQ(mManager.GetNumResources("Main"), 1);
}

// --- the kinds' own attributes --------------------------------------------------

TEST_F(ManifestTest, SoundVolumeAndPanAreReadWhenTheyScan) {
    // The first row gives the defaults the others are measured against: volume -1, which stands
    // for not given, and pan 0.
    struct Row {
        const char* name;
        const char* attributes;
        double volume;
        int pan;
    } rows[] = {
        {"none", "", -1.0, 0},
        {"silent", "volume=\"0\"", 0.0, 0},
        {"half, panned left", "volume=\"0.5\" pan=\"-30\"", 0.5, -30},
        {"negative volume is kept as read", "volume=\"-0.2\"", -0.2, 0},
        {"values that do not scan keep the defaults", "volume=\"loud\" pan=\"left\"", -1.0, 0},
        {"scans stop at other characters", "volume=\"0.75x\" pan=\"12deg\"", 0.75, 12},
    };
    // Puts all rows into one manifest under the identifiers S0, S1 and so on; the second loop uses
    // the same index to match each record to its row.
    std::string body;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        body += "<Sound id=\"S" + std::to_string(i) + "\" path=\"s\" " + rows[i].attributes + "/>\n";
    ASSERT_TRUE(ParseGroup(body));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        SoundRes* sound = Sound("S" + std::to_string(i));
        ASSERT_NE(sound, nullptr);
        EXPECT_DOUBLE_EQ(sound->mVolume, rows[i].volume);
        EXPECT_EQ(sound->mPan, rows[i].pan);
        // No sound id is assigned before the sound is loaded, and 0 is a valid id, so -1 marks the
        // absence.
        EXPECT_EQ(sound->mSoundId, -1);
    }
}

TEST_F(ManifestTest, ImageFormatColourVariantAndGrid) {
    // The format attributes count by being present: a value of 1 or x, or none, makes no
    // difference. Parsing records each one it sees and leaves the choice between them to the load.
    ASSERT_TRUE(ParseGroup("<Image id=\"PLAIN\" path=\"a.png\"/>\n"
                           "<Image id=\"ALL\" path=\"a.png\" a1r5g5b5=\"\" a8r8g8b8=\"1\" r5g6b5=\"x\" a4r4g4b4=\"\" "
                           "alphacolor=\"FF8000\" variant=\"small\" rows=\"2\" cols=\"3\"/>\n"
                           "<Image id=\"BADCOLOUR\" path=\"a.png\" alphacolor=\"orange\"/>"));
    ImageRes* plain = Image("PLAIN");
    EXPECT_FALSE(plain->mA4R4G4B4 || plain->mR5G6B5 || plain->mA8R8G8B8 || plain->mA1R5G5B5);
    // White is the default colour, the same value an alphacolor that fails to scan leaves in place
    // for BADCOLOUR.
    EXPECT_EQ(plain->mAlphaColor, 0xFFFFFF);
    EXPECT_EQ(plain->mRows, 1);
    EXPECT_EQ(plain->mCols, 1);
    // Type 0 means no animation; once is 1, PingPong is 2 and loop is 3.
    EXPECT_EQ(plain->mAnimInfo.mAnimType, 0);

    ImageRes* all = Image("ALL");
    EXPECT_TRUE(all->mA4R4G4B4 && all->mR5G6B5 && all->mA8R8G8B8 && all->mA1R5G5B5);
    EXPECT_EQ(all->mAlphaColor, 0xFF8000);
    EXPECT_EQ(all->mVariant, "small");
    EXPECT_EQ(all->mRows, 2);
    EXPECT_EQ(all->mCols, 3);
    EXPECT_EQ(Image("BADCOLOUR")->mAlphaColor, 0xFFFFFF);
}

// The image files a group's loads will read, as the decoders get them.
TEST_F(ManifestTest, AGroupsImageFilesComeInManifestOrderWithFormatAndColour) {
    ASSERT_TRUE(ParseGroup("<Image id=\"PLAIN\" path=\"a.png\"/>\n"
                           "<Sound id=\"SOUND_X\" path=\"beep\"/>\n"
                           "<Image id=\"TINTED\" path=\"glow\" alphacolor=\"FF8000\" a4r4g4b4=\"\" r5g6b5=\"\"/>\n"
                           "<Image id=\"PROGRAM\" path=\"!program\"/>\n"
                           "<Image id=\"TARGET\" path=\"!snapshot\"/>\n"
                           "<Font id=\"FONT_X\" path=\"font.txt\"/>"));
    // Only images with a file of their own appear. Both bang paths are left out, as are the sound
    // and the font. With no format attribute the decoder is told unspecified, and of the two on
    // TINTED a4r4g4b4 wins. The path of glow is passed on as written, without an extension.
    const std::vector<Nuzo::ImageFileRequest> expected = {
        {BundleDir() + "a.png", PIXEL_FORMAT_UNSPECIFIED, 0xFFFFFF},
        {BundleDir() + "glow", PIXEL_FORMAT_RGBA4444, 0xFF8000},
    };
    EXPECT_EQ(mManager.ImageFilesToLoad("main"), expected) << "the group's name in any case";
    // An unknown group yields an empty list, not an error.
    EXPECT_TRUE(mManager.ImageFilesToLoad("Nowhere").empty());
}

TEST_F(ManifestTest, ImageFilesAreReadFromAManifestBeforeAnyPlatform) {
    WriteManifest("<ResourceManifest>\n"
                  "<Resources id=\"Late\">\n<Image id=\"LATE\" path=\"late.png\"/>\n</Resources>\n"
                  "<Resources id=\"Early\">\n<Image id=\"EARLY\" path=\"early.png\"/>\n</Resources>\n"
                  "</ResourceManifest>\n");
    // No platform names the resource folder: the folder given is read.
    Nuzo::SetPlatformBackend(nullptr);
    // The manifest declares Late before Early and the call asks for them the other way round, so
    // the result shows which order counts.
    const std::vector<Nuzo::ImageFileRequest> files =
        Nuzo::ManifestImageFiles(BundleDir(), "resources.xml", {"Early", "Late"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, BundleDir() + "early.png") << "in the order the groups are given";
    EXPECT_EQ(files[1].path, BundleDir() + "late.png");
    // A manifest that cannot be found also gives an empty list, so a caller cannot tell it from a
    // group without images.
    EXPECT_TRUE(Nuzo::ManifestImageFiles(BundleDir(), "missing.xml", {"Early"}).empty());
}

TEST_F(ManifestTest, AnimationsAreReadInAnyCaseAndCompletedForTheLargerSide) {
    ASSERT_TRUE(ParseGroup("<Image id=\"LOOP\" path=\"a.png\" rows=\"1\" cols=\"4\" anim=\"LOOP\" framedelay=\"5\" "
                           "begindelay=\"20\" perframedelay=\"1,2,3\" framemap=\"3,2,1,0\"/>\n"
                           "<Image id=\"PING\" path=\"a.png\" rows=\"3\" anim=\"PingPong\"/>\n"
                           "<Image id=\"NONE\" path=\"a.png\" anim=\"none\" framedelay=\"9\"/>"));
    const Nuzo::AnimInfo& loop = Image("LOOP")->mAnimInfo;
    EXPECT_EQ(loop.mAnimType, 3);
    EXPECT_EQ(loop.mFrameDelay, 5);
    EXPECT_EQ(loop.mFrameMap, (std::vector<int>{3, 2, 1, 0}));
    // The grid is 1 by 4, and the animation takes its cel count from the larger side.
    EXPECT_EQ(loop.mNumCels, 4);
    // The per-cel list is stretched to the cels with the frame delay, the
    // first cel takes the begin delay.
    EXPECT_EQ(loop.mPerFrameDelay, (std::vector<int>{20, 2, 3, 5}));

    const Nuzo::AnimInfo& ping = Image("PING")->mAnimInfo;
    EXPECT_EQ(ping.mAnimType, 2);
    // Three rows and the default single column make three cels. The way back leaves out both ends,
    // so the frames are 0, 1, 2, 1, that is 2 * 3 - 2 = 4, and repeating them shows no cel twice
    // in a row.
    EXPECT_EQ(ping.mFrameMap, (std::vector<int>{0, 1, 2, 1}));

    const Nuzo::AnimInfo& none = Image("NONE")->mAnimInfo;
    EXPECT_EQ(none.mAnimType, 0);
    // With anim set to none the other animation attributes are not taken over: framedelay says 9,
    // but the default of 1 stays.
    EXPECT_EQ(none.mFrameDelay, 1);
}

TEST_F(ManifestTest, TheLargestCountsThatFitTheirImageAreRead) {
    // These counts sit right at the limits whose next step up the error rows reject: 8192 rows
    // pass where 8193 columns fail.
    ASSERT_TRUE(ParseGroup("<Image id=\"TALL\" path=\"a.png\" rows=\"8192\" anim=\"PingPong\"/>\n"
                           "<Image id=\"GRID\" path=\"a.png\" rows=\"2\" cols=\"3\" anim=\"loop\" framemap=\"5,0\" "
                           "perframedelay=\"7,8\"/>\n"
                           "<Image id=\"PING\" path=\"a.png\" cols=\"3\" anim=\"PingPong\" perframedelay=\"1,2,3,4\"/>"));
    // Going forth and back over 8192 cels takes 16382 frames.
    EXPECT_EQ(Image("TALL")->mAnimInfo.mFrameMap.size(), 2u * 8192 - 2);
    // Frame 5 is the last of the 2 * 3 = 6 cels. The bound is the whole grid, not the larger side
    // of 3 that a default animation would run along.
    EXPECT_EQ(Image("GRID")->mAnimInfo.mFrameMap, (std::vector<int>{5, 0})) << "any cel of the grid";
    // Delays are bounded by frames, not cels: three columns in PingPong make four frames, so four
    // delays fit. Without a begin delay the first one stays 1.
    EXPECT_EQ(Image("PING")->mAnimInfo.mPerFrameDelay, (std::vector<int>{1, 2, 3, 4})) << "a delay for each frame";
}

TEST_F(ManifestTest, FontImageTagsAndSystemFonts) {
    // The default path is given without a slash at its end and one is put in when joining, as the
    // first check on STRIP shows.
    ASSERT_TRUE(ParseGroup("<SetDefaults path=\"fonts\"/>\n"
                           "<Font id=\"STRIP\" path=\"widths.txt\" image=\"strip.png\" tags=\"a, b\"/>\n"
                           "<Font id=\"SYS\" path=\"!sys:Sans\" size=\"12\" bold=\"\" shadow=\"\"/>\n"
                           "<Font id=\"REF\" path=\"!ref:STRIP\"/>"));
    FontRes* strip = Font("STRIP");
    EXPECT_EQ(strip->mPath, BundleDir() + "fonts/widths.txt");
    // Unlike the path, the image attribute is kept as written, without the bundle folder or the
    // default path.
    EXPECT_EQ(strip->mImagePath, "strip.png");
    // The tags are kept as one string here; splitting them is left to the load.
    EXPECT_EQ(strip->mTags, "a, b");
    EXPECT_FALSE(strip->mSysFont);

    FontRes* sys = Font("SYS");
    EXPECT_TRUE(sys->mSysFont);
    // The !sys: mark is stripped and remembered in mSysFont, so the path holds just the font's
    // name and is not joined to a folder.
    EXPECT_EQ(sys->mPath, "Sans");
    EXPECT_EQ(sys->mSize, 12);
    // The style attributes count by being present, like the image formats.
    EXPECT_TRUE(sys->mBold && sys->mShadow);
    EXPECT_FALSE(sys->mItalic || sys->mUnderline);

    // A reference keeps its mark, and parsing does not look up the font it names; that happens
    // when the record is loaded.
    EXPECT_EQ(Font("REF")->mPath, "!ref:STRIP");
}

} // namespace
