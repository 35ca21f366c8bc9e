/*
 * Pins down the string conversions with small tables and single calls: UTF-8 to wide and back,
 * wide to narrow by low byte, narrow to wide, and upper case. The decoder and the encoder treat
 * odd input differently: the decoder stops at the first bad sequence and keeps what came before,
 * while the encoder skips a character it cannot write. The two are exact inverses only for valid
 * text, which the round-trip test covers.
 */
#include "Common/CommonConversions.h"

#include <gtest/gtest.h>

namespace {

using NuzoCommon::UTF8StringToWString;
using NuzoCommon::WStringToUTF8String;

struct Utf8DecodeRow {
    const char* name;
    std::string bytes;
    std::wstring expected;
};

TEST(CommonConversions, DecodesUtf8AndStopsAtTheFirstBadSequence) {
    // Decoding ends at the fault rather than skipping it: "a", a stray 0x80, "z" gives just "a".
    // The expected values above 0xFFFF need a `wchar_t` of 32 bits. The last row passes its
    // length, as the zero would otherwise end the literal.
    const Utf8DecodeRow rows[] = {
        {"ascii and two-byte", "\x41\xC3\xA9", L"A\u00E9"},
        {"overlong two-byte", "\xC0\x80", L""},
        {"stray FF drops the rest", "\x61\x62\xFF\x63", L"ab"},
        {"surrogate", "\xED\xA0\x80", L""},
        {"four-byte", "\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"five-byte above U+10FFFF kept", "\xF8\x88\x80\x80\x80", std::wstring(1, static_cast<wchar_t>(0x200000))},
        {"cut short", "\xE2\x82", L""},
        {"cut short after good text", "ok\xE2\x82", L"ok"},
        {"lone continuation byte", "a\x80z", L"a"},
        {"overlong three-byte", "\xE0\x80\xAF", L""},
        {"overlong four-byte", "\xF0\x80\x80\xAF", L""},
        {"FFFE rejected", "x\xEF\xBF\xBE", L"x"},
        {"bad continuation", "\xC3\x41", L""},
        {"embedded zero kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Utf8DecodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UTF8StringToWString(row.bytes), row.expected);
    }
}

struct Utf8EncodeRow {
    const char* name;
    uint32_t character;
    std::string expected;
};

TEST(CommonConversions, EncodesEachCharacterAsOneToFourBytes) {
    // The limits are not those of the decoder. 0xD800 is written as ED A0 80, which the decoder
    // refuses, and values above 0x10FFFF are dropped here though the decoder lets 0x200000
    // through.
    const Utf8EncodeRow rows[] = {
        {"ascii", 0x41, "A"},
        {"two-byte", 0xE9, "\xC3\xA9"},
        {"three-byte euro", 0x20AC, "\xE2\x82\xAC"},
        {"four-byte", 0x1F600, "\xF0\x9F\x98\x80"},
        {"surrogate encoded like any other", 0xD800, "\xED\xA0\x80"},
        {"above U+10FFFF skipped", 0x110000, ""},
        {"negative skipped", 0xFFFFFFFF, ""},
    };
    for (const Utf8EncodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WStringToUTF8String(std::wstring(1, static_cast<wchar_t>(row.character))), row.expected);
    }
}

TEST(CommonConversions, Utf8RoundTripKeepsEveryValidCharacter) {
    // Holds characters of one, two, three and four bytes, ending with the highest one the encoder
    // writes.
    const std::wstring text = L"Gems \u00E9\u20AC " + std::wstring(1, static_cast<wchar_t>(0x10FFFF));
    EXPECT_EQ(UTF8StringToWString(WStringToUTF8String(text)), text);
}

TEST(CommonConversions, WideToNarrowKeepsTheLowByteAndReportsWhatDidNotFit) {
    bool fitted = true;
    // 0x20AC does not fit a byte, so its low byte 0xAC is kept and the flag is cleared.
    EXPECT_EQ(NuzoCommon::WStringToString(L"\u20AC5", &fitted), "\xAC\x35");
    EXPECT_FALSE(fitted);

    // The flag is false from the call before, so this also shows that success sets it back to
    // true.
    EXPECT_EQ(NuzoCommon::WStringToString(std::wstring(L"a\0\u00E9", 3), &fitted), std::string("a\0\xE9", 3));
    EXPECT_TRUE(fitted);

    // The flag is optional. 0x0100 has a low byte of zero, which stays in the result as a
    // character.
    EXPECT_EQ(NuzoCommon::WStringToString(L"x\u0100y", nullptr), std::string("x\0y", 3));
}

TEST(CommonConversions, NarrowToWideMapsEveryByteToItsValue) {
    // 0xE9 must become 0x00E9; widening it as a signed `char` would give a negative value.
    EXPECT_EQ(NuzoCommon::StringToWString(std::string("a\xE9\0z", 4)), std::wstring(L"a\u00E9\0z", 4));
}

TEST(CommonConversions, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(NuzoCommon::StringToUpper(L"abc-xyz \u00E9"), L"ABC-XYZ \u00E9");
}

} // namespace
