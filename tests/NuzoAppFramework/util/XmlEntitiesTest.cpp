#include "NuzoAppFramework/util/XmlEntities.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlEntities, DecodesTheNamedEntitiesOnly) {
    struct Row {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {L"a &lt;b&gt; &amp; c", L"a <b> & c"},
        {L"&quot;", L"\""},
        {L"&apos;", L"'"},
        {L"&nbsp;", L" "},
        {L"&cr;", L"\n"},
        {L"&#65;", L"&"},
        {L"&;", L"&"},
        {L"AT&T", L"AT&T"},
        {L"a & b; c", L"a & c"},
        {L"&LT;", L"&"},
        {L"&amp;lt;", L"&lt;"},
        {L"tail &", L"tail &"},
        {L"&x;y&lt;", L"&y<"},
        {L"&;&", L"&&"},
        {L"a&b&lt;c", L"a&c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Nuzo::XMLDecodeString(row.text), row.expected);
    }
}

// A '&' with no ';' after it stays: a text of nothing else (a damaged or
// hostile file) is decoded in one pass, not one pass for each '&'.
TEST(XmlEntities, ALongRunOfAmpersandsWithoutASemicolonStaysAsItIs) {
    const std::wstring run(std::size_t{1} << 22, L'&');
    EXPECT_EQ(Nuzo::XMLDecodeString(run), run);
}

} // namespace
