/*
 * Checks how PropertiesParser fills PropertyMaps from an XML file and how it words its errors. The
 * fixture's Parse writes the given text to a temporary file, runs a new parser over it and keeps
 * the error text, while the maps live as long as the test, so values from several Parse calls add
 * up. A table of faulty inputs fixes the first error with its line and file name. The remaining
 * tests settle what the maps hold after an error, a repeated name, a comment or an unclosed
 * section.
 */
#include "NuzoAppFramework/text/PropertiesParser.h"

#include "tests/NuzoAppFramework/text/NarrowForTests.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <list>
#include <ostream>
#include <string>

namespace {

using Nuzo::PropertiesParser;
using Nuzo::PropertyMaps;


// Writes a properties file into a temporary folder and parses it into maps.
class PropertiesFileTest : public testing::Test {
protected:
    bool Parse(const std::string& content) {
        mDir.WriteFile("props.xml", content);
        // The parser fills the fixture's maps directly and ends with this call, so its error text
        // is copied out before returning.
        PropertiesParser parser(mMaps);
        bool ok = parser.ParsePropertiesFile(Path());
        mError = ZrTest::NarrowForTests(parser.GetErrorText());
        return ok;
    }
    std::string Path() const { return mDir / "props.xml"; }
    // The ending that an error gets when it is found inside a file that could be opened.
    std::string InFile() const { return " in File '" + Path() + "'"; }

    ZrTest::TempDir mDir;
    PropertyMaps mMaps;
    std::string mError;
};

TEST_F(PropertiesFileTest, ReadsEveryValueKind) {
    ASSERT_TRUE(Parse("<?xml version=\"1.0\"?>\n"
                      "<Properties>\n"
                      "  <String id=\"ContentUpdateSitePrefix\">  http://content.example/  </String>\n"
                      "  <StringArray id=\"list\"><String>one</String><String id=\"ignored\">t&amp;o</String>"
                      "</StringArray>\n"
                      "  <Boolean id=\"flag\">Yes</Boolean>\n"
                      "  <Integer id=\"count\">0x1F</Integer>\n"
                      "  <Double id=\"ratio\">-.5</Double>\n"
                      "  <String>no id</String>\n"
                      "  <String id=\"empty\"></String>\n"
                      "</Properties>\n"));
    EXPECT_EQ(mMaps.GetString("ContentUpdateSitePrefix"), L"http://content.example/");
    // Strings in an array are kept in order, their own ids are ignored, and the entity is decoded.
    EXPECT_EQ(mMaps.mStringArrayProps.at("list"), (std::list<std::string>{"one", "t&o"}));
    EXPECT_TRUE(mMaps.mBoolProps.at("flag"));
    // The 0x prefix makes it hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(mMaps.GetInteger("count"), 31);
    EXPECT_EQ(mMaps.mDoubleProps.at("ratio"), -0.5);
    // An entry without an id is accepted and stored under the empty name.
    EXPECT_EQ(mMaps.GetString(""), L"no id");
    // Tested by count because the value is empty and the point is that the entry exists.
    EXPECT_EQ(mMaps.mStringProps.count("empty"), 1u);
    EXPECT_EQ(mMaps.GetString("missing", L"fallback"), L"fallback");
    // The name exists, but as a string. Each kind has its own map, so the integer lookup finds
    // nothing and gives 0.
    EXPECT_EQ(mMaps.GetInteger("ContentUpdateSitePrefix"), 0);
    EXPECT_EQ(mError, "");
}

struct BooleanCase {
    const char* word;
    bool value;
};

TEST_F(PropertiesFileTest, BooleanWordsInAnyCase) {
    const BooleanCase kCases[] = {{"1", true},  {"yes", true},  {"On", true},    {"TRUE", true},
                                  {"0", false}, {"no", false},  {"oFF", false},  {"False", false}};
    for (const BooleanCase& row : kCases) {
        SCOPED_TRACE(row.word);
        // Without this a value left by the previous row could stand in for one that was not
        // stored.
        mMaps.mBoolProps.clear();
        ASSERT_TRUE(Parse(std::string("<Properties><Boolean id=\"b\">") + row.word + "</Boolean></Properties>"));
        EXPECT_EQ(mMaps.mBoolProps.at("b"), row.value);
    }
}

struct ErrorCase {
    const char* name;
    std::string content;
    // Holds the text up to the line number; the test appends the file part, as the path is only
    // known at run time.
    std::string error; // followed by the file name
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& row) { return out << row.name; }

const ErrorCase kErrorCases[] = {
    {"OtherTopLevelTag", "<Settings></Settings>", "Invalid Section 'Settings' on Line 1"},
    {"TextAtTopLevel", "loose<Properties/>", "Element Not Expected 'loose' on Line 1"},
    {"UnknownValueKind", "<Properties>\n<Float id=\"f\">1</Float>", "Invalid Section 'Float' on Line 2"},
    {"TextInsideProperties", "<Properties>\nstray\n<String/>", "Element Not Expected 'stray' on Line 3"},
    {"TagInsideValue", "<Properties><String id=\"s\">a<b/></String>", "Unexpected Section: 'b' on Line 1"},
    {"BadBooleanShownUpperCased", "<Properties><Boolean id=\"b\">maybe</Boolean>",
     "Invalid Boolean Value: 'MAYBE' on Line 1"},
    {"EmptyInteger", "<Properties><Integer id=\"i\"></Integer>", "Invalid Integer Value: '' on Line 1"},
    {"BadInteger", "<Properties><Integer id=\"i\">+5</Integer>", "Invalid Integer Value: '+5' on Line 1"},
    {"BadDouble", "<Properties><Double id=\"d\">1e5</Double>", "Invalid Double Value: '1e5' on Line 1"},
    {"OtherTagInStringArray", "<Properties><StringArray id=\"a\"><Int/></StringArray>",
     "Invalid Section 'Int' on Line 1"},
    {"TextInStringArray", "<Properties><StringArray id=\"a\">x<String/></StringArray>",
     "Element Not Expected 'x' on Line 1"},
    {"ReaderErrorKeepsItsText", "<Properties>\n\n</Other>",
     "End 'Other' Doesn't Match Start 'Properties' on Line 3"},
    {"ReaderErrorInsideValue", "<Properties><String id=\"s\">a > b</String>", "Unexpected '>' on Line 1"},
};

// Joins the row parameter to the file fixture, so that rows go through the same Parse and InFile.
class PropertiesErrorTest : public PropertiesFileTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(PropertiesErrorTest, ReportsFirstErrorWithLineAndFile) {
    EXPECT_FALSE(Parse(GetParam().content));
    EXPECT_EQ(mError, GetParam().error + InFile());
}

INSTANTIATE_TEST_SUITE_P(Table, PropertiesErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Does not use Parse, which would create the file. Nothing was read, so the message has no line,
// and the path is part of the message itself.
TEST_F(PropertiesFileTest, MissingFileHasNeitherLineNorFileName) {
    PropertiesParser parser(mMaps);
    EXPECT_FALSE(parser.ParsePropertiesFile(mDir / "missing.xml"));
    EXPECT_EQ(ZrTest::NarrowForTests(parser.GetErrorText()), "Unable to open file " + (mDir / "missing.xml"));
}

TEST_F(PropertiesFileTest, ValuesBeforeAnErrorStayStored) {
    EXPECT_FALSE(Parse("<Properties>\n"
                       "<Integer id=\"a\">1</Integer>\n"
                       "<Integer id=\"b\">2</Integer>\n"
                       "<Integer id=\"c\">three</Integer>\n"
                       "<Integer id=\"d\">4</Integer>\n"
                       "</Properties>"));
    EXPECT_EQ(mError, "Invalid Integer Value: 'three' on Line 4" + InFile());
    EXPECT_EQ(mMaps.GetInteger("a"), 1);
    EXPECT_EQ(mMaps.GetInteger("b"), 2);
    EXPECT_EQ(mMaps.mIntProps.count("d"), 0u);
}

// A second String of the same name wins, while a second StringArray is dropped and the first list
// stays as it was. Two Properties sections in one file are both read.
TEST_F(PropertiesFileTest, LaterEntriesReplaceExceptStringArrays) {
    ASSERT_TRUE(Parse("<Properties>"
                      "<String id=\"s\">first</String><String id=\"s\">second</String>"
                      "<StringArray id=\"a\"><String>first</String></StringArray>"
                      "</Properties>"
                      "<Properties>"
                      "<StringArray id=\"a\"><String>second</String></StringArray>"
                      "<Integer id=\"i\">7</Integer>"
                      "</Properties>"));
    EXPECT_EQ(mMaps.GetString("s"), L"second");
    EXPECT_EQ(mMaps.mStringArrayProps.at("a"), std::list<std::string>{"first"});
    EXPECT_EQ(mMaps.GetInteger("i"), 7);
}

TEST_F(PropertiesFileTest, CommentsDoNotDisturbParsing) {
    ASSERT_TRUE(Parse("<!-- header -->\n<Properties>\n<!-- between -->\n"
                      "<String id=\"s\">before<!-- inside -->after</String>\n</Properties>"));
    // The comment splits the text in two and the later piece is the one kept, not "beforeafter".
    EXPECT_EQ(mMaps.GetString("s"), L"after");
}

// Reaching the end of the file between values is a normal end, even with Properties still open,
// and what was read is stored.
TEST_F(PropertiesFileTest, EmptyFileAndUnclosedSectionAreNotErrors) {
    EXPECT_TRUE(Parse(""));
    EXPECT_TRUE(Parse("<Properties><Integer id=\"i\">5</Integer>"));
    EXPECT_EQ(mMaps.GetInteger("i"), 5);
}

TEST_F(PropertiesFileTest, ReadsUtf8FileWithMark) {
    // The mark selects UTF-8, so C3 A9 becomes E9 and E2 82 AC becomes 20AC. It must not be
    // delivered as text, which would be an error at the top level.
    ASSERT_TRUE(Parse("\xEF\xBB\xBF<Properties><String id=\"s\">caf\xC3\xA9 \xE2\x82\xAC</String></Properties>"));
    EXPECT_EQ(mMaps.GetString("s"), L"caf\xE9 \x20AC");
}

} // namespace
