// A text from outside (a file's path in an alert) whose word is wider than
// the text: broken into lines that fit, after a "/" where it has one.
#include "source/interface/LongWordBreaks.h"

#include <gtest/gtest.h>

#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"

namespace {

TEST(LongWordBreaks, OnlyWordsWiderThanTheTextAreBrokenAfterTheirLastSlashThatFits) {
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    };
    // Ten characters fit in 70 pixels of the fixed font.
    const Case cases[] = {
        {L"aaa bbb ccc", L"aaa bbb ccc"},
        {L"written to /root/.local/share/x.eml.", L"written to /root/\n.local/\nshare/\nx.eml."},
        {L"abcdefghijkl xy", L"abcdefghij\nkl xy"},
        {L"/abcdefghijkl", L"/abcdefghi\njkl"},
        {L"", L""},
    };
    ZrTest::FixedTestFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(Nuzo::BreakWordsWiderThan(c.text, font, 70), c.shown);
    }
}

} // namespace
