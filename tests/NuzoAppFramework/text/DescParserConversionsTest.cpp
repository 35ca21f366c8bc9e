/*
 * Checks how DescParser turns a parsed element into a string, a number, a list or a vector, and
 * how it writes elements back as text. Each row's text goes through Element, which parses it and
 * hands over the first item, and the conversion then resolves names against the defines made in
 * the fixture's constructor. The tables also pin down what a failed conversion leaves in the
 * output and whether it sets an error text.
 */
#include "tests/NuzoAppFramework/text/RecordingDescParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Nuzo::DataElement;
using Nuzo::DescParser;
using Nuzo::ListDataElement;

// A parser with a few defines, and a helper that turns descriptor text into
// the element a command would hand over.
class DescConversionTest : public testing::Test {
protected:
    // The set covers a plain value, a quoted one, a flat list, a nested list and a list with a
    // quoted item, since the conversions treat these differently.
    DescConversionTest() {
        mParser.Define(L"ONE", L"1");
        mParser.Define(L"NAME", L"'quoted'");
        mParser.Define(L"PAIR", L"(2, 3)");
        mParser.Define(L"NESTED", L"(4, (5))");
        mParser.Define(L"WORDS", L"('a', b)");
    }

    // ParseToList collects the items of the text in an outer list, so "(1)" gives a list holding
    // one list, and the inner one is returned. The reference points into mHeld; use it before the
    // next call, which may reallocate that vector.
    const DataElement& Element(const std::wstring& text) {
        mHeld.emplace_back();
        // An ASSERT cannot be used in a function that returns a value, so a failed parse is
        // reported and execution goes on.
        EXPECT_TRUE(mParser.ParseToList(text, &mHeld.back(), false, nullptr)) << "cannot cut the test input";
        // Text that yields no item gets a blank single element, because front() on an empty vector
        // is undefined.
        if (mHeld.back().mElementVector.empty())
            mHeld.back().mElementVector.push_back(std::make_unique<Nuzo::SingleDataElement>());
        return *mHeld.back().mElementVector.front();
    }

    ZrTest::RecordingDescParser mParser;
    std::vector<ListDataElement> mHeld;
};

struct UnquoteCase {
    const wchar_t* token;
    const wchar_t* result;
};

// Inside quotes a backslash yields the next character as it is, so backslash-n gives "n" and not a
// line break. A doubled quote in the middle gives one quote, yet the pair right after the opening
// quote in the '''a' row stays as two. A lone quote gives an empty string.
TEST(DescParserTokenTest, Unquote) {
    const UnquoteCase kCases[] = {
        {L"plain", L"plain"},       {L"\"a\"\"b\"", L"a\"b"}, {L"'it\\'s'", L"it's"}, {L"\"\\n\"", L"n"},
        {L"''", L""},               {L"'", L""},              {L"\"x'y\"", L"x'y"},   {L"'''a'", L"''a"},
        {L"'a\\\\b'", L"a\\b"},     {L"", L""},
    };
    for (const UnquoteCase& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.token)));
        EXPECT_EQ(DescParser::Unquote(row.token), row.result);
    }
}

// The accepted tokens start with a digit, a sign or a quote; a leading dot is not enough, so ".5"
// is refused.
TEST(DescParserTokenTest, IsImmediate) {
    for (const wchar_t* token : {L"5", L"-1", L"+2", L"'a'", L"\"b\""}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(token)));
        EXPECT_TRUE(DescParser::IsImmediate(token));
    }
    for (const wchar_t* token : {L"abc", L"", L".5", L"(1)"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(token)));
        EXPECT_FALSE(DescParser::IsImmediate(token));
    }
}

struct StringCase {
    const wchar_t* text;
    bool ok;
    const wchar_t* value;
};

// "Name" finds the define NAME and has its quotes removed, while "plain" has no define and stands
// for itself. Lists and name=value items fail.
TEST_F(DescConversionTest, DataToString) {
    const StringCase kCases[] = {
        {L"'a;b'", true, L"a;b"}, {L"plain", true, L"plain"}, {L"one", true, L"1"},      {L"Name", true, L"quoted"},
        {L"pair", false, L""},    {L"(1)", false, L""},       {L"x=5", false, L""},      {L"\"a\"\"b\"", true, L"a\"b"},
    };
    for (const StringCase& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        // The old content shows that a failed conversion empties the output instead of leaving it
        // alone.
        std::wstring out = L"stale";
        EXPECT_EQ(mParser.DataToString(Element(row.text), &out), row.ok);
        EXPECT_EQ(out, row.value);
    }
    // None of the failing rows sets an error text; the false result is the only sign.
    EXPECT_EQ(mParser.mError, L"");
}

struct IntCase {
    const wchar_t* text;
    bool ok;
    int value;
};

// Quoted hexadecimal is read too: 0x1F is 16 + 15 = 31. "1.5" is refused, not cut to 1, and a
// failure sets the output to 0 in place of the 99 it held.
TEST_F(DescConversionTest, DataToInt) {
    const IntCase kCases[] = {
        {L"42", true, 42}, {L"-17", true, -17}, {L"one", true, 1}, {L"'0x1F'", true, 31},
        {L"abc", false, 0}, {L"pair", false, 0}, {L"1.5", false, 0},
    };
    for (const IntCase& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        int out = 99;
        EXPECT_EQ(mParser.DataToInt(Element(row.text), &out), row.ok);
        EXPECT_EQ(out, row.value);
    }
}

struct ListCase {
    const wchar_t* text;
    bool ok;
    const wchar_t* written;
    const wchar_t* error;
};

// Items written in the list lose their quotes, but text that comes from a define keeps them: 'q'
// becomes q, while name inside the inner list becomes 'quoted'. A name=value item keeps only its
// name, so 7=8 gives 7. An unknown name in a list stops the conversion with the items before it
// still in the output, whereas a lone unknown name fails without an error text.
TEST_F(DescConversionTest, DataToListAndGetValues) {
    const ListCase kCases[] = {
        {L"(1, one, 'q', \"r s\")", true, L"1 1 q r s", L""},
        {L"(one, pair, (name, -2))", true, L"1 (2, 3) ('quoted', -2)", L""}, // defines copied as stored
        {L"(7=8, +3)", true, L"7 +3", L""},
        {L"pair", true, L"2 3", L""},
        {L"nested", true, L"4 (5)", L""},
        {L"words", true, L"'a' b", L""}, // a define's list is copied as stored
        {L"one", false, L"", L""},
        {L"undefined", false, L"", L""},
        {L"(1, foo)", false, L"1", L"Unable to Dereference \"foo\""},
    };
    for (const ListCase& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        // The parser is shared by all rows, so a message from an earlier row must not reach this
        // one.
        mParser.mError.clear();
        ListDataElement out;
        EXPECT_EQ(mParser.DataToList(Element(row.text), &out), row.ok);
        EXPECT_EQ(DescParser::DataElementToString(out, false), row.written);
        EXPECT_EQ(mParser.mError, row.error);
    }
}

struct VectorCase {
    const wchar_t* text;
    bool ok;
    std::vector<std::wstring> values;
    const wchar_t* error;
};

// Every item must end up as a single string, so a list inside the list fails, silently, even when
// it comes from a define. Unlike DataToList, a lone unknown name does set an error here. All
// failing rows leave the vector empty.
TEST_F(DescConversionTest, DataToStringVector) {
    const VectorCase kCases[] = {
        {L"(1, 'b', one)", true, {L"1", L"b", L"1"}, L""},
        {L"()", true, {}, L""},
        {L"pair", true, {L"2", L"3"}, L""},
        {L"words", true, {L"'a'", L"b"}, L""},
        {L"(1, pair)", false, {}, L""},
        {L"nested", false, {}, L""},
        {L"one", false, {}, L""},
        {L"undefined", false, {}, L"Unable to Dereference \"undefined\""},
        {L"(1, foo)", false, {}, L"Unable to Dereference \"foo\""},
    };
    for (const VectorCase& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        mParser.mError.clear();
        std::vector<std::wstring> out{L"stale"};
        EXPECT_EQ(mParser.DataToStringVector(Element(row.text), &out), row.ok);
        EXPECT_EQ(out, row.values);
        EXPECT_EQ(mParser.mError, row.error);
    }
}

// The two failures differ in what they leave behind. "2a" is met while numbers are being
// converted, so the 1 before it stays and no error is set; the unknown name x leaves nothing, not
// even the 1. In the first row -x1F is -(16 + 15) = -31 and 0x10 is 16.
TEST_F(DescConversionTest, DataToIntVector) {
    struct Case {
        const wchar_t* text;
        bool ok;
        std::vector<int> values;
        const wchar_t* error;
    };
    const Case kCases[] = {
        {L"(1, -x1F, 0x10, one)", true, {1, -31, 16, 1}, L""},
        {L"(1, 2a, 3)", false, {1}, L""},
        {L"(1, x, 3)", false, {}, L"Unable to Dereference \"x\""},
        {L"pair", true, {2, 3}, L""},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        mParser.mError.clear();
        std::vector<int> out{42};
        EXPECT_EQ(mParser.DataToIntVector(Element(row.text), &out), row.ok);
        EXPECT_EQ(out, row.values);
        EXPECT_EQ(mParser.mError, row.error);
    }
}

// Exponents are not accepted: 1e5 fails and leaves only the 1.0 before it. The expected fractions
// are exact in binary, which lets the vectors be compared with plain equality.
TEST_F(DescConversionTest, DataToDoubleVector) {
    struct Case {
        const wchar_t* text;
        bool ok;
        std::vector<double> values;
    };
    const Case kCases[] = {
        {L"(1.5, -.5, 2, '0.25')", true, {1.5, -0.5, 2.0, 0.25}},
        {L"(1, 1e5, 3)", false, {1.0}},
        {L"()", true, {}},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        std::vector<double> out{42.0};
        EXPECT_EQ(mParser.DataToDoubleVector(Element(row.text), &out), row.ok);
        EXPECT_EQ(out, row.values);
    }
}

// The flag affects only the parentheses of the outermost list. Inner lists and a list used as a
// value keep theirs either way, and an empty list written open gives no text at all.
TEST_F(DescConversionTest, DataElementToString) {
    struct Case {
        const wchar_t* text;
        const wchar_t* open;
        const wchar_t* enclosed;
    };
    const Case kCases[] = {
        {L"(a, (b, c))", L"a (b, c)", L"(a, (b, c))"},
        {L"x=5", L"x=5", L"x=5"},
        {L"x=(1 2)", L"x=(1, 2)", L"x=(1, 2)"},
        {L"'q q'", L"'q q'", L"'q q'"},
        {L"()", L"", L"()"},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        const DataElement& element = Element(row.text);
        EXPECT_EQ(DescParser::DataElementToString(element, false), row.open);
        EXPECT_EQ(DescParser::DataElementToString(element, true), row.enclosed);
    }
}

TEST_F(DescConversionTest, DereferenceIsCaseInsensitiveOnUpperCaseKeys) {
    EXPECT_NE(mParser.Dereference(L"pAiR"), nullptr);
    EXPECT_EQ(mParser.Dereference(L"missing"), nullptr);
    // Written straight into the map, past Define. The lookup raises the name to upper case and
    // searches for "LOWER", so this key cannot be found.
    mParser.mDefineMap[L"lower"] = std::make_unique<Nuzo::SingleDataElement>(L"x");
    EXPECT_EQ(mParser.Dereference(L"lower"), nullptr); // keys are stored in upper case
}

} // namespace
