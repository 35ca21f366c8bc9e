/*
 * Checks the JSON readers and the parser without any network. The first tests parse one reply
 * each, look members up by key or dotted path and hand what they find, or nothing, to the typed
 * readers, which answer with a value, no value or the caller's default. The last two give
 * ParseJson malformed and deeply nested text.
 */
#include "source/online/json/JsonRead.h"

#include <gtest/gtest.h>

using namespace Nuzo;

TEST(JsonReadTest, IntegersComeFromNumbersOrNumericTextWithinRange) {
    Json reply = Json::parse(R"({"n":42,"t":"17","neg":"-3","f":12.9,"big":3000000000,"huge":"99999999999999999999",
                                 "word":"12a","flag":true,"null":null,"list":[1],"u":18446744073709551615})");
    struct Case {
        const char* key;
        std::optional<int32_t> int32;
        std::optional<int64_t> int64;
    };
    // Fractions are cut, not rounded: 12.9 gives 12. 3000000000 is above 2147483647, so only the
    // 64-bit reader takes it, and "u" is above the signed 64-bit range too.
    const Case cases[] = {
        {"n", 42, 42}, {"t", 17, 17}, {"neg", -3, -3}, {"f", 12, 12},
        {"big", std::nullopt, 3000000000LL}, {"huge", std::nullopt, std::nullopt},
        {"word", std::nullopt, std::nullopt}, {"flag", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt}, {"list", std::nullopt, std::nullopt},
        {"missing", std::nullopt, std::nullopt}, {"u", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JsonIntIf(JsonMember(reply, c.key)), c.int32);
        EXPECT_EQ(JsonInt64If(JsonMember(reply, c.key)), c.int64);
        EXPECT_EQ(JsonInt(JsonMember(reply, c.key), -9), c.int32.value_or(-9));
    }
    EXPECT_EQ(JsonUInt64(JsonMember(reply, "u")), 18446744073709551615ULL);
    // A negative number has no unsigned value, so the default 5 comes back instead of a wrapped
    // one.
    EXPECT_EQ(JsonUInt64(JsonMember(reply, "neg"), 5), 5u);
}

TEST(JsonReadTest, TextOnlyFromStringsAndFlagsFromBooleansOrNumbers) {
    Json reply = Json::parse(R"({"s":"hi","n":5,"b":false,"z":0,"one":1,"o":{}})");
    EXPECT_EQ(JsonText(JsonMember(reply, "s")), "hi");
    EXPECT_EQ(JsonText(JsonMember(reply, "n"), "none"), "none");
    EXPECT_EQ(JsonTextIf(JsonMember(reply, "o")), std::nullopt);
    EXPECT_FALSE(JsonBool(JsonMember(reply, "b"), true));
    EXPECT_FALSE(JsonBool(JsonMember(reply, "z"), true));
    EXPECT_TRUE(JsonBool(JsonMember(reply, "one")));
    // Text is no flag, so "hi" leaves the default true standing.
    EXPECT_TRUE(JsonBool(JsonMember(reply, "s"), true));
}

TEST(JsonReadTest, MembersAndPathsOfAnythingButObjectsAreAbsent) {
    Json reply = Json::parse(R"({"a":{"b":{"c":3}},"arr":[{"c":1}]})");
    EXPECT_EQ(JsonInt(JsonPath(reply, "a.b.c")), 3);
    EXPECT_EQ(JsonPath(reply, "a.x.c"), nullptr);
    // The element inside the array does have a "c", but a path does not step into arrays.
    EXPECT_EQ(JsonPath(reply, "arr.c"), nullptr);
    EXPECT_EQ(JsonMember(Json::array(), "a"), nullptr);
    EXPECT_EQ(JsonMember(nullptr, "a"), nullptr);
}

TEST(JsonReadTest, ParsingRejectsMalformedTextAndBadUtf8WithoutThrowing) {
    // In the fourth text, byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue.
    for (const char* text : {"", "{", "{\"a\":}", "{\"a\":\"\xC3\x28\"}", "[1,]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseJson(text).has_value());
    }
    EXPECT_TRUE(ParseJson("[1]").has_value());
}

TEST(JsonReadTest, ParsingRefusesNestingDeeperThanTheBound) {
    auto nested = [](size_t depth, const std::string& inner) {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    // The escaped quote matters: a depth count that took it for the end of the string would count
    // the two brackets after it.
    const std::string bracketsInText = "\"[[[{{{\\\"[[\"";
    struct Row {
        const char* name;
        std::string text;
        bool parsed;
    } const rows[] = {
        {"at the bound", nested(kMaxJsonDepth, "1"), true},
        {"one level deeper", nested(kMaxJsonDepth + 1, "1"), false},
        {"objects count as arrays do", nested(kMaxJsonDepth - 1, "{\"a\":{}}"), false},
        {"brackets in a string do not count", nested(kMaxJsonDepth, bracketsInText), true},
        {"far deeper", nested(200000, ""), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseJson(row.text).has_value(), row.parsed);
    }
}
