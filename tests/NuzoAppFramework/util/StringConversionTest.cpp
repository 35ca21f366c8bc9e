/*
 * Checks that narrow text widens byte by byte and that wide text narrows to Latin-1 bytes or, if a
 * character does not fit, to an empty string.
 */
#include "NuzoAppFramework/util/StringConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(StringConversion, NarrowToWideMapsBytesToCharacters) {
    // The explicit length of 6 keeps the embedded zero and the ! after it, which a plain literal
    // would lose.
    const std::string bytes("caf\xE9\0!", 6);
    const std::wstring expected(L"caf\u00E9\0!", 6);
    EXPECT_EQ(Nuzo::StringToWString(bytes), expected);
    EXPECT_EQ(Nuzo::StringToNuzoString(bytes), expected);
    EXPECT_EQ(Nuzo::ToNuzoString(bytes), expected);
    EXPECT_EQ(Nuzo::WStringToNuzoString(expected), expected);
}

TEST(StringConversion, WideToNarrowFollowsTheCLocaleRule) {
    struct Row {
        const char* name;
        std::wstring text;
        std::string expected;
    };
    // Narrowing ends at the first zero, so the euro sign behind it is not reached and ab survives;
    // before the zero it would empty the result.
    const Row rows[] = {
        {"latin-1 kept", L"caf\u00E9", "caf\xE9"},
        {"euro empties the whole text", L"5 \u20AC", ""},
        {"stops at the first zero", std::wstring(L"ab\0\u20AC", 4), "ab"},
        {"negative character", std::wstring(1, static_cast<wchar_t>(-1)), ""},
        {"long text", std::wstring(300, L'x'), std::string(300, 'x')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Nuzo::WStringToString(row.text), row.expected);
        EXPECT_EQ(Nuzo::ToString(row.text), row.expected);
        EXPECT_EQ(Nuzo::NuzoStringToString(row.text), row.expected);
    }
}

} // namespace
