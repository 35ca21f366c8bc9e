/*
 * Converts whole narrow or wide texts to int32_t or double through one template per number kind,
 * so both string types follow the same rules. The StringToInt and StringToDouble overloads only
 * pick the template instance. Each parser walks the text once from the left, sets a leading '-'
 * aside and applies it to the finished sum.
 */
#include "NuzoAppFramework/util/NumberParsing.h"

namespace Nuzo {

namespace {

template <class Char>
int HexDigitValue(Char c) {
    if (c >= Char('0') && c <= Char('9')) return static_cast<int>(c - Char('0'));
    if (c >= Char('a') && c <= Char('f')) return static_cast<int>(c - Char('a')) + 10;
    if (c >= Char('A') && c <= Char('F')) return static_cast<int>(c - Char('A')) + 10;
    return -1;
}

template <class Char>
bool IsDecimalDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <class Str>
bool ParseInt(const Str& text, int32_t* value) {
    using Char = typename Str::value_type;
    *value = 0;
    if (text.empty()) return false;
    const bool negative = text[0] == Char('-');
    uint32_t result = 0;
    uint32_t base = 10;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const Char c = text[i];
        // Testing i == 1 and result == 0 lets an x follow only a leading '0' or '-'. In "5x" the
        // result is already 5, so the x reaches the digit test and fails.
        if ((c == Char('x') || c == Char('X')) && i == 1 && result == 0 && base == 10) {
            base = 16;
            continue;
        }
        const int digit = base == 10 ? (IsDecimalDigit(c) ? static_cast<int>(c - Char('0')) : -1) : HexDigitValue(c);
        if (digit < 0) {
            *value = 0;
            return false;
        }
        // Unsigned arithmetic makes overflow wrap by rule, where a signed sum would be undefined.
        result = result * base + static_cast<uint32_t>(digit);
    }
    // Negating while still unsigned also covers the lowest value: "-2147483648" sums to
    // 2147483648, whose negation has the bits of INT32_MIN.
    if (negative) result = 0u - result;
    *value = static_cast<int32_t>(result);
    return true;
}

template <class Str>
bool ParseDouble(const Str& text, double* value) {
    using Char = typename Str::value_type;
    *value = 0.0;
    if (text.empty()) return false;
    size_t i = 0;
    const bool negative = text[0] == Char('-');
    if (negative) ++i;
    double result = 0.0;
    while (i < text.size() && IsDecimalDigit(text[i])) result = result * 10 + static_cast<int>(text[i++] - Char('0'));
    if (i < text.size()) {
        if (text[i] != Char('.')) return false;
        ++i;
        // A '.' may end the text, so "5." gives 5 and "." alone gives 0.
        if (i < text.size() && !IsDecimalDigit(text[i])) return false;
        double factor = 0.1;
        while (i < text.size() && IsDecimalDigit(text[i])) {
            // "1.25" is summed as 1 + 2 * 0.1 + 5 * 0.01, so the last bits can differ from a
            // correctly rounded conversion.
            result = result + static_cast<int>(text[i++] - Char('0')) * factor;
            factor = factor / 10;
        }
        if (i < text.size()) return false;
    }
    *value = negative ? -result : result;
    return true;
}

} // namespace

bool StringToInt(std::string text, int32_t* value) { return ParseInt(text, value); }
bool StringToInt(std::wstring text, int32_t* value) { return ParseInt(text, value); }
bool StringToDouble(std::string text, double* value) { return ParseDouble(text, value); }
bool StringToDouble(std::wstring text, double* value) { return ParseDouble(text, value); }

} // namespace Nuzo
