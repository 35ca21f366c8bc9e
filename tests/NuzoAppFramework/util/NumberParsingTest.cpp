#include "NuzoAppFramework/util/NumberParsing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct IntRow {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(NumberParsing, StringToIntReadsDecimalAndHexadecimalStrictly) {
    const IntRow rows[] = {
        {"42", true, 42},          {"-17", true, -17},      {"0x1F", true, 31},
        {"0X1f", true, 31},        {"-x1F", true, -31},     {"-0x1F", false, 0},
        {"12a", false, 0},         {" 5", false, 0},        {"+5", false, 0},
        {"5x1", false, 0},         {"", false, 0},          {"-", true, 0},
        {"0x", true, 0},           {"4294967297", true, 1}, {"2147483648", true, INT32_MIN},
        {"0xFFFFFFFF", true, -1},  {"x5", false, 0},        {"007", true, 7},
    };
    for (const IntRow& row : rows) {
        SCOPED_TRACE(std::string("'") + row.text + "'");
        int32_t narrow = 12345;
        EXPECT_EQ(Nuzo::StringToInt(std::string(row.text), &narrow), row.ok);
        EXPECT_EQ(narrow, row.value);
        int32_t wide = 12345;
        EXPECT_EQ(Nuzo::StringToInt(Wide(row.text), &wide), row.ok);
        EXPECT_EQ(wide, row.value);
    }
}

struct DoubleRow {
    const char* text;
    bool ok;
    double value;
};

TEST(NumberParsing, StringToDoubleSumsDigitsStepByStep) {
    const DoubleRow rows[] = {
        {"25.75", true, 25.75}, {"-.5", true, -0.5},  {"5.", true, 5.0},   {".", true, 0.0},
        {"0.3", true, 0.30000000000000004},           {"1e5", false, 0.0}, {"1.2.3", false, 0.0},
        {"3.x", false, 0.0},    {"1,5", false, 0.0},  {"", false, 0.0},    {"-", true, -0.0},
        {"+1", false, 0.0},     {"12", true, 12.0},   {".5", true, 0.5},   {" 1", false, 0.0},
    };
    for (const DoubleRow& row : rows) {
        SCOPED_TRACE(std::string("'") + row.text + "'");
        double narrow = 99.0;
        EXPECT_EQ(Nuzo::StringToDouble(std::string(row.text), &narrow), row.ok);
        EXPECT_EQ(narrow, row.value);
        double wide = 99.0;
        EXPECT_EQ(Nuzo::StringToDouble(Wide(row.text), &wide), row.ok);
        EXPECT_EQ(wide, row.value);
    }
    double negativeZero = 1.0;
    Nuzo::StringToDouble(std::string("-"), &negativeZero);
    EXPECT_TRUE(std::signbit(negativeZero));
}

} // namespace
