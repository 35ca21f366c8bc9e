/*
 * Table-driven checks of the integer and floating-point parsers: each row gives a text, the
 * returned flag and the value left in the output. ExpectBothWidths feeds a row to the std::string
 * overload and then, widened, to the std::wstring overload, so one table pins both. Refused rows
 * expect zero in the output.
 */
#include "NuzoAppFramework/util/NumberParsing.h"
#include "tests/support/WideText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using ZrTest::Wide;

// Runs one table through the narrow and the wide parser alike. The output
// starts from a value no row expects, to see that failures reset it.
template <class Value, class Row>
void ExpectBothWidths(const std::vector<Row>& rows, Value start, bool (*narrow)(std::string, Value*),
                      bool (*wide)(std::wstring, Value*)) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.text + "'");
        Value fromNarrow = start;
        EXPECT_EQ(narrow(row.text, &fromNarrow), row.ok);
        EXPECT_EQ(fromNarrow, row.value);
        Value fromWide = start;
        EXPECT_EQ(wide(Wide(row.text), &fromWide), row.ok);
        EXPECT_EQ(fromWide, row.value);
    }
}

struct IntRow {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(NumberParsing, StringToIntReadsDecimalAndHexadecimalStrictly) {
    // Out-of-range numbers wrap modulo 2^32 instead of failing: 4294967297 is 2^32 + 1 and gives
    // 1, and 0xFFFFFFFF gives -1. A minus may stand before a bare x, so -x1F is -31, while -0x1F
    // is refused.
    const std::vector<IntRow> rows = {
        {"42", true, 42},          {"-17", true, -17},      {"0x1F", true, 31},
        {"0X1f", true, 31},        {"-x1F", true, -31},     {"-0x1F", false, 0},
        {"12a", false, 0},         {" 5", false, 0},        {"+5", false, 0},
        {"5x1", false, 0},         {"", false, 0},          {"-", true, 0},
        {"0x", true, 0},           {"4294967297", true, 1}, {"2147483648", true, INT32_MIN},
        {"0xFFFFFFFF", true, -1},  {"x5", false, 0},        {"007", true, 7},
    };
    ExpectBothWidths<int32_t>(rows, 12345, &Nuzo::StringToInt, &Nuzo::StringToInt);
}

struct DoubleRow {
    const char* text;
    bool ok;
    double value;
};

TEST(NumberParsing, StringToDoubleSumsDigitsStepByStep) {
    // The comparison is exact, so 0.3 must come out one step above the nearest double, as adding
    // up the digits leaves it.
    const std::vector<DoubleRow> rows = {
        {"25.75", true, 25.75}, {"-.5", true, -0.5},  {"5.", true, 5.0},   {".", true, 0.0},
        {"0.3", true, 0.30000000000000004},           {"1e5", false, 0.0}, {"1.2.3", false, 0.0},
        {"3.x", false, 0.0},    {"1,5", false, 0.0},  {"", false, 0.0},    {"-", true, -0.0},
        {"+1", false, 0.0},     {"12", true, 12.0},   {".5", true, 0.5},   {" 1", false, 0.0},
    };
    ExpectBothWidths<double>(rows, 99.0, &Nuzo::StringToDouble, &Nuzo::StringToDouble);
    // -0.0 equals 0.0 in EXPECT_EQ, so only the sign bit can tell that a lone minus keeps its
    // sign.
    double negativeZero = 1.0;
    Nuzo::StringToDouble(std::string("-"), &negativeZero);
    EXPECT_TRUE(std::signbit(negativeZero));
}

} // namespace
