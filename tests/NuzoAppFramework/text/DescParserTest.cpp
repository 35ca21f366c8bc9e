/*
 * Checks how DescParser cuts descriptor text into commands and commands into items. The load tests
 * write a real file and compare the commands and line numbers noted by RecordingDescParser; the
 * cut tests call ParseToList directly and compare the list written back as text. Both are tables
 * with one named test per row, in which an empty error means success. Single tests then cover a
 * missing file, UTF-16 input, the error's lifetime, line-based separation and the shared read
 * position.
 */
#include "tests/NuzoAppFramework/text/RecordingDescParser.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Nuzo::DescParser;
using Nuzo::ListDataElement;
using ZrTest::RecordingDescParser;

// The commands and lines run in parallel: each line number, counted from 1, is the line on which
// that command starts. In failing rows they list what was handled before the load stopped.
struct LoadCase {
    const char* name;
    std::string file;
    std::vector<std::wstring> commands; // each written back without enclosing parentheses
    std::vector<int> lines;
    std::wstring error; // empty: the load succeeds
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LoadCase& row) { return out << row.name; }

const LoadCase kLoadCases[] = {
    {"TwoCommands", "Define A 1; Define B (2, 3)", {L"Define A 1", L"Define B (2, 3)"}, {1, 1}, L""},
    {"CommandOverSeveralLines", "\nCmd a\n  b,\n c", {L"Cmd a b c"}, {2}, L""},
    {"CommentLine", "# comment; not a command\nCmd x", {L"Cmd x"}, {2}, L""},
    {"IndentedCommentLine", "   # comment\n\tCmd", {L"Cmd"}, {2}, L""},
    {"CommentInsideCommand", "Cmd a\n# c\nb", {L"Cmd a b"}, {1}, L""},
    {"HashInsideLine", "a # b", {L"a # b"}, {1}, L""},
    {"HashAfterSeparatorStartsComment", "A; # note\nB", {L"A", L"B"}, {1, 2}, L""},
    {"QuotedSemicolon", "Text 'a;b'", {L"Text 'a;b'"}, {1}, L""},
    {"EscapedQuoteInsideQuotes", "Text 'it\\'s'; Next", {L"Text 'it\\'s'", L"Next"}, {1, 1}, L""},
    {"BackslashOutsideQuotesDoesNotProtect", "a \\; b", {L"a", L"b"}, {1, 1}, L""},
    {"CarriageReturnsAndBlankLines", "\r\n\r\nCmd 1\r\n\r\n", {L"Cmd 1"}, {3}, L""},
    {"LaterCommandLine", "A;\n\n  B", {L"A", L"B"}, {1, 3}, L""},
    {"CommentLineInsideQuotes", "Cmd 'a\n# c\nb'", {L"Cmd 'a\nb'"}, {1}, L""},
    {"EmptyFile", "", {}, {}, L""},
    {"OnlyCommentsAndBlanks", "# one\n\n   # two\n", {}, {}, L""},
    {"LastCommandNeedsNoSeparator", "A;B", {L"A", L"B"}, {1, 1}, L""},
    {"FailingCommandStopsTheLoad", "A; Fail; B", {L"A", L"Fail"}, {1, 1}, L"Command Failed"},
    {"UnterminatedSingleQuotes", "A;\nCmd 'abc", {L"A"}, {1}, L"Unterminated Single Quotes"},
    {"UnterminatedDoubleQuotes", "Cmd \"abc", {}, {}, L"Unterminated Double Quotes"},
    {"ListStartAfterItem", "abc(1); next", {}, {}, L"Unexpected List Start"},
    {"MissingCommand", "(1, 2)", {}, {}, L"Missing Command"},
    {"InvalidCharacter", "\xEF\xBB\xBF" "A;\n\xC0\x80", {L"A"}, {1}, L"Invalid Character"},
};

class DescParserLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(DescParserLoadTest, CutsFileIntoCommands) {
    const LoadCase& row = GetParam();
    ZrTest::TempDir dir;
    dir.WriteFile("font.txt", row.file);
    RecordingDescParser parser;
    EXPECT_EQ(parser.LoadDescriptor(dir / "font.txt"), row.error.empty());
    EXPECT_EQ(parser.mCommands, row.commands);
    EXPECT_EQ(parser.mLines, row.lines);
    EXPECT_EQ(parser.mError, row.error);
    // The current line and its number are reset after failed loads as well as successful ones.
    EXPECT_EQ(parser.mCurrentLineNum, 0);
    EXPECT_TRUE(parser.mCurrentLine.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DescParserLoadTest, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(DescParserFileTest, MissingFileNamesIt) {
    ZrTest::TempDir dir;
    const std::string path = dir / "missing.txt";
    RecordingDescParser parser;
    EXPECT_FALSE(parser.LoadDescriptor(path));
    // The path is widened byte by byte, which matches the message only for ASCII paths.
    EXPECT_EQ(parser.mError, L"Unable to open file: " + std::wstring(path.begin(), path.end()));
}

TEST(DescParserFileTest, ReadsUtf16File) {
    ZrTest::TempDir dir;
    // FE FF is the big-endian byte order mark, so each ASCII character follows as a zero byte and
    // then its code: "C" becomes 00 43. The zero is built with a length because the literal "\0"
    // would convert to an empty string.
    std::string bytes = "\xFE\xFF";
    for (char c : std::string("Cmd 'x'"))
        bytes += std::string(1, '\0') + c;
    dir.WriteFile("font.txt", bytes);
    RecordingDescParser parser;
    ASSERT_TRUE(parser.LoadDescriptor(dir / "font.txt"));
    EXPECT_EQ(parser.mCommands, std::vector<std::wstring>{L"Cmd 'x'"});
}

TEST(DescParserFileTest, EachLoadStartsWithAnEmptyError) {
    ZrTest::TempDir dir;
    dir.WriteFile("bad.txt", "Fail");
    dir.WriteFile("good.txt", "Ok");
    RecordingDescParser parser;
    EXPECT_FALSE(parser.LoadDescriptor(dir / "bad.txt"));
    // Error returns false and keeps the first message, so "second" is dropped. Only the next load
    // clears it.
    EXPECT_FALSE(parser.Error(L"second"));
    EXPECT_EQ(parser.mError, L"Command Failed");
    EXPECT_TRUE(parser.LoadDescriptor(dir / "good.txt"));
    EXPECT_EQ(parser.mError, L"");
}

TEST(DescParserFileTest, UnindentedLineSeparatesCommandsWhenAsked) {
    ZrTest::TempDir dir;
    dir.WriteFile("font.txt", "A 1\n  2;3\n# note\nB 4\n");
    RecordingDescParser parser;
    parser.mCmdSep = 2; // lines, not ';', separate commands
    ASSERT_TRUE(parser.LoadDescriptor(dir / "font.txt"));
    EXPECT_EQ(parser.mCommands, (std::vector<std::wstring>{L"A 1 2;3", L"B 4"}));
    EXPECT_EQ(parser.mLines, (std::vector<int>{1, 4}));
}

// Depth 2 gives "((x))" with parentheses, or "a=a=x" with "a=" and an empty close.
std::wstring Nested(int depth, const std::wstring& open, const std::wstring& close) {
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += L"x";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// The written text is looked at only when the cut succeeds, so failing rows leave it empty.
struct CutCase {
    std::string name;
    std::wstring text;
    std::wstring written; // the list written back without enclosing parentheses; empty: the text itself
    std::wstring error;
};

std::ostream& operator<<(std::ostream& out, const CutCase& row) { return out << row.name; }

// The depth rows are built from the parser's own limit, one at the limit and one just past it, for
// lists and for name=value chains alike. A backslash after a separator joins the item before it,
// so "a \\b" becomes one item, and an escaped parenthesis or quote opens nothing. The row with
// 100000 open parentheses is never closed, yet it must report the depth and not the missing end:
// the limit has to act on the way down, before recursion that deep could exhaust the stack.
std::vector<CutCase> CutCases() {
    const int kMax = DescParser::kMaxNestingDepth;
    return {
        {"Separators", L"a,b\tc\nd  e", L"a b c d e", L""},
        {"HashIsOrdinary", L"a # b", L"a # b", L""},
        {"QuotedItemsKeepQuotesAndSeparators", L"'a b', \"c, (d)\"", L"'a b' \"c, (d)\"", L""},
        {"QuoteInsideOtherQuotes", L"\"it's\" 'say \"hi\"'", L"\"it's\" 'say \"hi\"'", L""},
        {"ListAfterSeparator", L"abc (1)", L"abc (1)", L""},
        {"NestedLists", L"a (b (c d))", L"a (b, (c, d))", L""},
        {"EmptyList", L"a ()", L"a ()", L""},
        {"NameValue", L"x=5", L"x=5", L""},
        {"NameValueWithSpaces", L"x = 5 y", L"x=5 y", L""},
        {"NameListValue", L"n=(1 2) m", L"n=(1, 2) m", L""},
        {"EscapeExtendsItemAfterSeparator", L"a \\b", L"a\\b", L""},
        {"EscapeThenSeparatedItem", L"a \\b c", L"a\\b c", L""},
        {"EscapeStartsFirstItem", L"\\(x", L"\\(x", L""},
        {"EscapedQuoteDoesNotOpen", L"a\\'b c", L"a\\'b c", L""},
        {"ListStartAfterItem", L"abc(1)", L"", L"Unexpected List Start"},
        {"ListEndWithoutStart", L"a)", L"", L"Unexpected List End"},
        {"UnterminatedList", L"(a", L"", L"Unterminated List"},
        {"UnterminatedSingleQuotes", L"'a", L"", L"Unterminated Single Quotes"},
        {"UnterminatedDoubleQuotesInList", L"(\"a)", L"", L"Unterminated Double Quotes"},
        {"DeepestListAllowed", Nested(kMax, L"(", L")"), L"", L""},
        {"ListTooDeep", Nested(kMax + 1, L"(", L")"), L"", L"List Nesting Too Deep"},
        {"LongestValueChainAllowed", Nested(kMax, L"a=", L""), L"", L""},
        {"ValueChainTooDeep", Nested(kMax + 1, L"a=", L""), L"", L"List Nesting Too Deep"},
        {"HostileNesting", Nested(100000, L"(", L""), L"", L"List Nesting Too Deep"},
    };
}

class DescParserCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(DescParserCutTest, CutsCommandIntoItems) {
    const CutCase& row = GetParam();
    RecordingDescParser parser;
    ListDataElement list;
    // Called as for a whole command: not inside a parenthesis, and with no position to share with
    // a caller.
    bool ok = parser.ParseToList(row.text, &list, false, nullptr);
    EXPECT_EQ(ok, row.error.empty());
    EXPECT_EQ(parser.mError, row.error);
    if (ok) {
        // An empty expectation means the text writes back exactly as read.
        const std::wstring& expected = row.written.empty() ? row.text : row.written;
        EXPECT_EQ(DescParser::DataElementToString(list, false), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DescParserCutTest, testing::ValuesIn(CutCases()),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(DescParserCutPositionTest, SharedPositionStopsAfterClosingParenthesis) {
    RecordingDescParser parser;
    ListDataElement list;
    // Reading starts at index 1, just past the opening parenthesis, as it would for an inner list.
    // The closing one is at index 4, so the position ends at 5 and " c" is left for the caller.
    int position = 1;
    ASSERT_TRUE(parser.ParseToList(L"(a b) c", &list, true, &position));
    EXPECT_EQ(position, 5);
    EXPECT_EQ(DescParser::DataElementToString(list, true), L"(a, b)");
}

} // namespace
