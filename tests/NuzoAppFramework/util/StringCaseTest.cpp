/*
 * Pins trimming, upper-casing and case-blind comparison to ASCII rules: other characters are
 * neither trimmed nor folded. The comparison functions are expected to return exactly -1, 0 or 1,
 * not just a sign. StringLessNoCase is tried in its role as the ordering of a map.
 */
#include "NuzoAppFramework/util/StringCase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(StringCase, TrimRemovesOnlyAsciiWhiteSpace) {
    struct Row {
        const char* name;
        std::wstring text;
        std::wstring expected;
    };
    const Row rows[] = {
        {"tabs and spaces around", L"\t  a b \t\r\n", L"a b"},
        {"only spaces", L"    ", L""},
        {"empty", L"", L""},
        {"vertical tab and form feed", L"\v\fx\v\f", L"x"},
        {"no-break space stays", L"\u00A0a\u00A0", L"\u00A0a\u00A0"},
        {"inside untouched", L"a \t b", L"a \t b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Nuzo::Trim(row.text), row.expected);
    }
}

TEST(StringCase, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(Nuzo::StringToUpper(std::string("abc-xyz\xE9")), "ABC-XYZ\xE9");
    EXPECT_EQ(Nuzo::StringToUpper(std::wstring(L"abc-xyz\u00E9")), L"ABC-XYZ\u00E9");
    EXPECT_EQ(Nuzo::Upper(L"gem \u00E9"), L"GEM \u00E9");
}

TEST(StringCase, ComparisonsFoldAsciiAndCompareSignedValues) {
    struct Row {
        const char* a;
        const char* b;
        int expected;
    };
    // Characters compare as signed values after folding to lower case: byte E9 is -23 and sorts
    // before a (97), while Z becomes z (122) and sorts after [ (91).
    const Row rows[] = {
        {"abc", "ABD", -1}, {"a", "A", 0},     {"\xE9", "a", -1}, {"b", "A", 1},
        {"ab", "a", 1},     {"", "", 0},       {"Z", "[", 1} /* folds to lower case */, {"abc", "ABC", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        EXPECT_EQ(Nuzo::strcasecmp(row.a, row.b), row.expected);
    }
    // Left unfolded, E9 is greater than C9, hence 1.
    EXPECT_EQ(Nuzo::wcsicmp(L"\u00E9", L"\u00C9"), 1) << "only ASCII letters fold";
    EXPECT_EQ(Nuzo::wcsicmp(L"Gem", L"gEM"), 0);
    EXPECT_EQ(Nuzo::wcsicmp(L"gem", L"gems"), -1);
}

TEST(StringCase, StringLessNoCaseOrdersMapsWithoutRegardToCase) {
    // The comparator type is a function pointer, so the function must be passed in; a
    // default-constructed map would hold a null one.
    std::map<std::string, int, decltype(&Nuzo::StringLessNoCase)> names(&Nuzo::StringLessNoCase);
    names["IMAGE_GEM"] = 1;
    // Finds the entry of IMAGE_GEM and overwrites its value, which leaves three keys from four
    // assignments.
    names["image_gem"] = 2;
    names["\xE9"] = 3;
    names["b"] = 4;
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at("Image_Gem"), 2);
    EXPECT_EQ(names.begin()->first, "\xE9") << "high bytes order before ASCII";
}

} // namespace
