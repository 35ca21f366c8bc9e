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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Nuzo::XMLDecodeString(row.text), row.expected);
    }
}

} // namespace
