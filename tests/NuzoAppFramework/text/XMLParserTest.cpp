/*
 * Checks the items, errors and line numbers that XMLParser gives for whole documents. Describe
 * writes an item as one line of text and ReadEverything gathers these lines until NextElement
 * returns false, so a table row can state the full outcome of an input. Single tests then look at
 * what the text form leaves out, such as raw names, copied elements and AddAttribute. The file
 * tests cover opening, encodings and the reset after a failure, and the last test limits the
 * length of an item.
 */
#include "NuzoAppFramework/text/XMLParser.h"

#include "tests/NuzoAppFramework/text/NarrowForTests.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Nuzo::XMLElement;
using Nuzo::XMLParser;


// One item as a line: kind letter, content, then "@path" and the attributes
// in order for tags, or "|body" for comments and instructions.
std::string Describe(const XMLElement& element) {
    switch (element.mKind) {
    case XMLElement::KIND_START_TAG: {
        std::string line = "S " + ZrTest::NarrowForTests(element.mContent) + " @" + ZrTest::NarrowForTests(element.mPath);
        // Follows the written order, so z=1 b=2 is printed that way round and not sorted by name.
        for (const auto& attribute : element.mAttrOrder)
            line += " " + ZrTest::NarrowForTests(attribute->first) + "=" + ZrTest::NarrowForTests(attribute->second);
        return line;
    }
    // The path of an end tag includes the tag itself, while that of a start tag holds only the
    // tags around it: "S b @a" is closed by "E b @a/b".
    case XMLElement::KIND_END_TAG:
        return "E " + ZrTest::NarrowForTests(element.mContent) + " @" + ZrTest::NarrowForTests(element.mPath);
    case XMLElement::KIND_TEXT:
        return "T " + ZrTest::NarrowForTests(element.mContent);
    case XMLElement::KIND_INSTRUCTION:
        return "I " + ZrTest::NarrowForTests(element.mContent) + "|" + ZrTest::NarrowForTests(element.mBody);
    case XMLElement::KIND_COMMENT:
        return "C |" + ZrTest::NarrowForTests(element.mBody);
    default:
        return "none";
    }
}

struct ReadResult {
    std::vector<std::string> items;
    bool failed = false;
    std::string error;
    int line = 0;
};

ReadResult ReadEverything(XMLParser& parser) {
    ReadResult result;
    XMLElement element;
    // NextElement returns false both at a clean end and on an error. The guard keeps a reader that
    // does not come to an end from hanging the test.
    for (int guard = 0; guard < 1000 && parser.NextElement(&element); ++guard)
        result.items.push_back(Describe(element));
    // Taken after the last call, so the line is the one where the reader stopped and not that of
    // the last item.
    result.failed = parser.HasFailed();
    result.error = ZrTest::NarrowForTests(parser.GetErrorText());
    result.line = parser.GetCurrentLineNum();
    return result;
}

struct XmlCase {
    const char* name;
    std::string input;
    std::vector<std::string> items;
    std::string error; // empty: the input ends cleanly
    int line;          // the reader's line after the last call
};

std::ostream& operator<<(std::ostream& out, const XmlCase& row) { return out << row.name; }

const XmlCase kXmlCases[] = {
    // Elements, text and the tag path.
    {"EmptyInput", "", {}, "", 1},
    {"StartTextEnd", "<a>hello</a>", {"S a @", "T hello", "E a @a"}, "", 1},
    {"NestedPath", "<a><b>x</b></a>", {"S a @", "S b @a", "T x", "E b @a/b", "E a @a"}, "", 1},
    {"WhiteSpaceAfterLastEndTag", "<a></a>\n  \n", {"S a @", "E a @a"}, "", 3},
    {"SpaceAfterEndTagName", "<a></a >", {"S a @", "E a @a"}, "", 1},
    {"TextCollapsesWhiteSpace", "<a>  two \t\n words  </a>", {"S a @", "T two words", "E a @a"}, "", 2},
    {"QuotedTextKeepsMarkupAndBreaks", "<a>say \"x <y>\n  z\" now</a>",
     {"S a @", "T say \"x <y>\n  z\" now", "E a @a"}, "", 2},
    {"EntitiesDecoded", "<a b=\"&lt;&amp;\">x &gt; &quot;y&quot;</a>", {"S a @ b=<&", "T x > \"y\"", "E a @a"}, "",
     1},

    // Attributes.
    {"AttributesInWrittenOrder", "<a z=\"1\" b=2></a>", {"S a @ z=1 b=2", "E a @a"}, "", 1},
    {"RepeatedAttributeKeepsFirstPlace", "<a x=1 y=2 x=3></a>", {"S a @ x=3 y=2", "E a @a"}, "", 1},
    {"AttributeWithoutValue", "<a flag b=\"1\"></a>", {"S a @ flag= b=1", "E a @a"}, "", 1},
    {"LastAttributeWithoutValue", "<a b=1 flag></a>", {"S a @ b=1 flag=", "E a @a"}, "", 1},
    {"SpacesAroundEqualsBeforeQuotedValue", "<a b = \"c d\"></a>", {"S a @ b=c d", "E a @a"}, "", 1},
    {"EmptyQuotedValue", "<a b=\"\"></a>", {"S a @ b=", "E a @a"}, "", 1},
    {"QuotedValueKeepsMarkup", "<a b=\"<x> y\"></a>", {"S a @ b=<x> y", "E a @a"}, "", 1},
    {"UnquotedValueMissingJoinsNextWordToName", "<a b= c></a>", {"S a @ bc=", "E a @a"}, "", 1},

    // Self-closing forms: a start item, then the matching end item.
    {"SelfClosing", "<r><a/></r>", {"S r @", "S a @r", "E a @r/a", "E r @r"}, "", 1},
    {"SelfClosingWithSpace", "<a />", {"S a @", "E a @a"}, "", 1},
    {"SelfClosingAfterUnquotedValue", "<a b=c/>", {"S a @ b=c", "E a @a"}, "", 1},
    {"SelfClosingAfterQuotedValueAndSpace", "<a b=\"c\" />", {"S a @ b=c", "E a @a"}, "", 1},
    {"QuotedValueEndingInSlashCloses", "<a b=\"c/\">", {"S a @ b=c", "E a @a"}, "", 1},
    {"SelfClosingSiblings", "<r><a/><b x=1 /></r>",
     {"S r @", "S a @r", "E a @r/a", "S b @r x=1", "E b @r/b", "E r @r"}, "", 1},

    // Comments, instructions and declarations.
    {"CommentSkipped", "<a><!-- note --></a>", {"S a @", "E a @a"}, "", 1},
    {"EmptyCommentSkipped", "<!----><a/>", {"S a @", "E a @a"}, "", 1},
    {"CommentSplitsText", "<a>one<!-- x -->two</a>", {"S a @", "T one", "T two", "E a @a"}, "", 1},
    {"CommentLineFeedsCounted", "<!--\n\n-->\n>", {}, "Unexpected '>'", 4},
    {"ProcessingInstruction", "<?xml version=\"1.0\"?><a/>", {"I xml| version=\"1.0\"", "S a @", "E a @a"}, "", 1},
    {"DoctypeNeverCloses", "<!DOCTYPE html><a></a>", {"S !DOCTYPE @ html=", "S a @!DOCTYPE", "E a @!DOCTYPE/a"}, "",
     1},
    {"ControlCharacterInsideQuotes", "<a b=\"\x01\"></a>", {"S a @ b=\x01", "E a @a"}, "", 1},

    // Errors, with the line the reader stood on.
    {"GreaterThanInText", "<a>x > y</a>", {"S a @"}, "Unexpected '>'", 1},
    {"GreaterThanAtTop", "\n>", {}, "Unexpected '>'", 2},
    {"LessThanInsideTag", "<a <b>", {}, "Unexpected '<'", 1},
    {"LessThanInsideEndTag", "<a></a<", {"S a @"}, "Unexpected '<'", 1},
    {"MismatchedEnd", "<a>\n</b>", {"S a @"}, "End 'b' Doesn't Match Start 'a'", 2},
    {"EndAtTopLevel", "</a>", {}, "Unexpected End", 1},
    {"EndOfInputInsideTag", "<a", {}, "Unexpected End of File", 1},
    {"EndOfInputInsideComment", "<!-- x\n", {}, "Unexpected End of File", 2},
    {"TextWithoutFollowingTag", "<a>text", {"S a @"}, "Unexpected End of File", 1},
    {"ControlCharacterInText", "<a>x\x01</a>", {"S a @"}, "Illegal Character", 1},
    {"ControlCharacterInTag", "<a\x02>", {}, "Illegal Character", 1},
};

class XMLParserCaseTest : public testing::TestWithParam<XmlCase> {};

TEST_P(XMLParserCaseTest, ReadsItemsAndErrors) {
    const XmlCase& row = GetParam();
    XMLParser parser;
    parser.SetStringSource(row.input);
    ReadResult result = ReadEverything(parser);
    EXPECT_EQ(result.items, row.items);
    // A row's empty error text stands for a clean end, so the flag and the text must agree.
    EXPECT_EQ(result.failed, !row.error.empty());
    EXPECT_EQ(result.error, row.error);
    EXPECT_EQ(result.line, row.line);
}

// GoogleTest needs these names to be unique within the table and limited to letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, XMLParserCaseTest, testing::ValuesIn(kXmlCases),
                         [](const testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

// Names, attribute names, values and text are kept twice, decoded and as written. The maps are
// keyed accordingly: "k<" in mAttrs is "k&lt;" in mRawAttrs.
TEST(XMLParserElementTest, RawFieldsKeepEntitiesAsWritten) {
    XMLParser parser;
    parser.SetStringSource(std::wstring(L"<t&amp;g k&lt;=\"&lt;\">a&amp;b</t&amp;g>"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mContent, L"t&g");
    EXPECT_EQ(element.mRawContent, L"t&amp;g");
    EXPECT_EQ(element.mAttrs.at(L"k<"), L"<");
    EXPECT_EQ(element.mRawAttrs.at(L"k&lt;"), L"&lt;");
    ASSERT_EQ(element.mRawAttrOrder.size(), 1u);
    EXPECT_EQ(element.mRawAttrOrder[0]->first, L"k&lt;");

    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mContent, L"a&b");
    EXPECT_EQ(element.mRawContent, L"a&amp;b");
    // End tags match the start tag's name as written.
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mKind, XMLElement::KIND_END_TAG);
    // False together with HasFailed being false is how a clean end of the input looks.
    EXPECT_FALSE(parser.NextElement(&element));
    EXPECT_FALSE(parser.HasFailed());
}

TEST(XMLParserElementTest, CopiedElementKeepsItsOwnAttributeOrder) {
    XMLParser parser;
    // The names are written in reverse alphabetical order, so sorting them would not pass for the
    // written order.
    parser.SetStringSource(std::wstring(L"<a y=1 x=2>"));
    auto original = std::make_unique<XMLElement>();
    ASSERT_TRUE(parser.NextElement(original.get()));
    XMLElement copy = *original;
    // The original is gone before the copy is examined, so the order entries of the copy have to
    // lead to its own attributes and not to those of the original.
    original.reset();
    ASSERT_EQ(copy.mAttrOrder.size(), 2u);
    EXPECT_EQ(copy.mAttrOrder[0]->first, L"y");
    EXPECT_EQ(copy.mAttrOrder[1]->second, L"2");
}

TEST(XMLParserElementTest, AddAttributeReportsNewNamesAndKeepsSlashOutOfOrder) {
    XMLParser parser;
    XMLElement element;
    EXPECT_TRUE(parser.AddAttribute(&element, L"a", L"1"));
    // False means that the name was already there, not that the call was refused: the value
    // becomes 2 and the attribute keeps its place.
    EXPECT_FALSE(parser.AddAttribute(&element, L"a", L"2"));
    EXPECT_TRUE(parser.AddAttribute(&element, L"/", L""));
    // "/" is stored among the attributes but left out of the order list, hence two attributes and
    // one order entry.
    EXPECT_EQ(element.mAttrs.size(), 2u);
    ASSERT_EQ(element.mAttrOrder.size(), 1u);
    EXPECT_EQ(element.mAttrOrder[0]->second, L"2");
}

TEST(XMLParserFileTest, MissingFileReportsPathWithoutLine) {
    ZrTest::TempDir dir;
    XMLParser parser;
    EXPECT_FALSE(parser.OpenFile(dir / "missing.xml"));
    // A failed open already puts the reader into the failed state, without a NextElement call. The
    // line stays 0 and no file name is kept.
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(ZrTest::NarrowForTests(parser.GetErrorText()), "Unable to open file " + (dir / "missing.xml"));
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    EXPECT_EQ(parser.GetFileName(), "");
}

TEST(XMLParserFileTest, CountsEveryLineFeedToTheEnd) {
    ZrTest::TempDir dir;
    dir.WriteFile("doc.xml", "<a>\n</a>\n");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "doc.xml"));
    EXPECT_EQ(parser.GetFileName(), dir / "doc.xml");
    ReadResult result = ReadEverything(parser);
    EXPECT_EQ(result.items, (std::vector<std::string>{"S a @", "E a @a"}));
    EXPECT_FALSE(result.failed);
    // Starting at 1, the two line feeds lead to 3. The second one stands after the last end tag
    // and is counted all the same.
    EXPECT_EQ(result.line, 3);
}

TEST(XMLParserFileTest, ReadsUtf16WithNonAsciiText) {
    ZrTest::TempDir dir;
    std::wstring text = L"<a v=\"\x20AC\">caf\xE9</a>";
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        // The low byte comes first, to match the little-endian mark: 20AC is written as AC 20. One
        // unit per character is enough only because the text has no character above FFFF.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    dir.WriteFile("doc.xml", bytes);
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "doc.xml"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mAttrs.at(L"v"), L"\x20AC");
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mContent, L"caf\xE9");
}

TEST(XMLParserFileTest, InvalidBytesAreAnIllegalCharacter) {
    ZrTest::TempDir dir;
    dir.WriteFile("doc.xml", "\xEF\xBB\xBF<a>\n\xC0\x80</a>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "doc.xml"));
    ReadResult result = ReadEverything(parser);
    EXPECT_EQ(result.items, std::vector<std::string>{"S a @"});
    EXPECT_EQ(result.error, "Illegal Character");
    EXPECT_EQ(result.line, 2);
}

TEST(XMLParserFileTest, StringSourceResetsAfterFailure) {
    XMLParser parser;
    parser.SetStringSource(std::string("</x>"));
    XMLElement element;
    EXPECT_FALSE(parser.NextElement(&element));
    ASSERT_TRUE(parser.HasFailed());
    // A new source clears the failed state and the error text, so one parser can be used again
    // after an error.
    parser.SetStringSource(std::string("<y/>"));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_TRUE(parser.GetErrorText().empty());
    ASSERT_TRUE(parser.NextElement(&element));
    // The new document starts with no open tags, so y has an empty path.
    EXPECT_EQ(element.mPath, L"");
}

} // namespace

namespace {

// With a bound of 8 characters an item of 8 is read, one of 9 ends the
// reading with what came before it, whichever part of the item grows.
TEST(XMLParserBoundTest, AnItemLongerThanTheBoundEndsTheReadingBeforeMoreOfItIsHeld) {
    struct Case {
        const char* what;
        const char* xml;
        std::vector<std::string> items;
        bool failed;
    };
    // The length is taken after white space is collapsed: "1234   567" has 10 characters as
    // written but 8 as "1234 567". A comment counts with its inner spaces, 10 here, even though it
    // is not handed out. The path counts as well: abcd/efg is exactly 8, and adding h would make
    // it 10. A tag with an overlong name or value is not delivered at all, nor is the b after it.
    const Case cases[] = {
        {"a text at the bound", "<a>12345678</a>", {"S a @", "T 12345678", "E a @a"}, false},
        {"a text over it", "<a>123456789</a>", {"S a @"}, true},
        {"white space collapsed within it", "<a>1234   567</a>", {"S a @", "T 1234 567", "E a @a"}, false},
        {"a tag's name", "<abcdefghi/>", {}, true},
        {"an attribute's name", "<a abcdefghi=1/>", {}, true},
        {"an attribute's value", "<a v=\"123456789\"/><b/>", {}, true},
        {"a comment", "<a><!-- 12345678 --></a>", {"S a @"}, true},
        {"the path of the open tags", "<abcd><efg><h>", {"S abcd @", "S efg @abcd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XMLParser parser;
        // Set before the source is given, so the limit holds from the first character on.
        parser.SetMaxItemLength(8);
        parser.SetStringSource(std::string(c.xml));
        const ReadResult result = ReadEverything(parser);
        EXPECT_EQ(result.items, c.items);
        EXPECT_EQ(result.failed, c.failed);
        if (c.failed) {
            // Names, values, texts, comments and paths share one message, so it does not tell
            // which part grew too long.
            EXPECT_EQ(result.error, "Item Too Long");
        }
    }
}

} // namespace
