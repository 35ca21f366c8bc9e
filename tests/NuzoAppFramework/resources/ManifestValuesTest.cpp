/*
 * Checks the small parsers that turn manifest attribute text into numbers, number lists and tags,
 * and the narrowing of wide text for messages. Two ways of reading numbers sit side by side: the
 * ManifestDecimal functions give 0 where no digits are found, while the Scan functions return
 * false and leave the caller's default in place.
 */
#include "NuzoAppFramework/resources/ManifestValues.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace Nuzo;

TEST(ManifestValues, DecimalsStopAtTheFirstOtherCharacter) {
    struct Row {
        const char* name;
        std::wstring text;
        int value;
    } rows[] = {
        {"plain", L"12", 12},       {"leading blanks and sign", L"  -7", -7}, {"trailing text", L"3px", 3},
        {"no digits", L"x", 0},     {"empty", L"", 0},                         {"held at int's limit", L"99999999999", INT_MAX},
        {"plus sign", L"+5", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ManifestDecimal(row.text), row.value);
    }
}

TEST(ManifestValues, DecimalListTakesOneNumberAfterEveryComma) {
    EXPECT_EQ(ManifestDecimalList(L"4,5, 6"), (std::vector<int>{4, 5, 6}));
    // The gap between the commas and the x each still yield an entry, as 0, so later numbers keep
    // their position.
    EXPECT_EQ(ManifestDecimalList(L"2,,x"), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(ManifestDecimalList(L""), (std::vector<int>{0}));
}

TEST(ManifestValues, ScansLeaveTheValueAloneWhenNothingScans) {
    int color = 0xFFFFFF;
    EXPECT_TRUE(ScanManifestHex(L"ff8000", &color));
    EXPECT_EQ(color, 0xFF8000);
    EXPECT_FALSE(ScanManifestHex(L"zz", &color));
    EXPECT_EQ(color, 0xFF8000);

    double volume = -1.0;
    EXPECT_TRUE(ScanManifestDouble(L"0.25db", &volume));
    // The scan stops at the d and still succeeds with what it read before it.
    EXPECT_DOUBLE_EQ(volume, 0.25);
    EXPECT_FALSE(ScanManifestDouble(L"loud", &volume));
    EXPECT_DOUBLE_EQ(volume, 0.25);

    int pan = 0;
    EXPECT_TRUE(ScanManifestInt(L" -40", &pan));
    EXPECT_EQ(pan, -40);
    EXPECT_FALSE(ScanManifestInt(L"left", &pan));
    EXPECT_EQ(pan, -40);
}

TEST(ManifestValues, TagsSplitAtEverySeparatorWithoutEmptyPieces) {
    EXPECT_EQ(SplitFontTags(" bold,,italic\r\n\tsmall "), (std::vector<std::string>{"bold", "italic", "small"}));
    EXPECT_TRUE(SplitFontTags(", \t").empty());
}

// A tag list far past the 1023 characters a fixed buffer would hold loses
// nothing, its last tag included.
TEST(ManifestValues, LongTagListsSplitWhole) {
    std::string tags;
    for (int i = 0; i < 400; ++i)
        tags += "tag" + std::to_string(i) + ",";
    // 10 tags of 5 characters, 90 of 6 and 300 of 7, commas included, make 2690.
    ASSERT_GT(tags.size(), 2000u);
    std::vector<std::string> pieces = SplitFontTags(tags);
    ASSERT_EQ(pieces.size(), 400u);
    EXPECT_EQ(pieces.back(), "tag399");
}

TEST(ManifestValues, MessageTextKeepsWhatHasNoNarrowForm) {
    // U+00E9 fits in one byte and becomes E9; the euro sign does not and becomes a question mark.
    EXPECT_EQ(NarrowForMessage(L"caf\u00e9 \u20ac5"), "caf\xe9 ?5");
}

} // namespace
