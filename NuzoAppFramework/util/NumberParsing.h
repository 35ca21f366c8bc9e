#pragma once
// Strict parsing of whole texts into numbers. No white space, no '+', no
// suffix; a text that breaks the syntax gives false with the output 0.

#include <cstdint>
#include <string>

namespace Nuzo {

// Decimal, or hexadecimal after "0x" / "0X" (the 'x' must be the second
// character, so a negative hexadecimal number is written "-x1F"). The
// arithmetic is 32-bit and wraps: "4294967297" gives 1, which callers rely
// on. "-" alone and "0x" alone give true with 0.
bool StringToInt(std::string text, int32_t* value);
bool StringToInt(std::wstring text, int32_t* value);

// Digits, an optional '.', and fraction digits, summed step by step in
// double arithmetic ("0.3" gives 0 + 3 * 0.1). No exponent.
bool StringToDouble(std::string text, double* value);
bool StringToDouble(std::wstring text, double* value);

} // namespace Nuzo
