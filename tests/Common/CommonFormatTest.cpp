/*
 * Checks StrFormat on wide text: short results, results of up to 10000 characters that must come
 * back whole, and one past kMaxFormattedLength that must come back empty.
 */
#include "Common/CommonFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonFormat, FormatsShortTextsInPlace) {
    EXPECT_EQ(NuzoCommon::StrFormat(L"%d gems, %ls", 42, L"red"), L"42 gems, red");
    EXPECT_EQ(NuzoCommon::StrFormat(L""), L"");
}

TEST(CommonFormat, GrowsUntilLongTextsFitWhole) {
    for (size_t length : {160u, 161u, 5000u, 10000u}) {
        SCOPED_TRACE(length);
        const std::wstring text(length, L'g');
        const std::wstring formatted = NuzoCommon::StrFormat(L"%ls", text.c_str());
        EXPECT_EQ(formatted, text);
    }
}

TEST(CommonFormat, ArgumentsAreReadFromTheirStartOnEveryAttempt) {
    const std::wstring filler(3000, L'-');
    // The 3000 dashes stand between two numbers, so an attempt that went on through the arguments
    // where the last one stopped would misprint 7 and 9.
    EXPECT_EQ(NuzoCommon::StrFormat(L"%d%ls%d", 7, filler.c_str(), 9), L"7" + filler + L"9");
}

TEST(CommonFormat, TextBeyondTheLimitGivesAnEmptyString) {
    const std::wstring huge(NuzoCommon::kMaxFormattedLength + 1, L'x');
    EXPECT_EQ(NuzoCommon::StrFormat(L"%ls", huge.c_str()), L"");
}

} // namespace
