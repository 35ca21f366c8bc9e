#pragma once
// Private stand-ins for the string and number utilities the text readers need
// (narrow/wide conversion, upper-casing, strict number parsing, XML entity
// decoding). They follow the same rules as the framework's shared utilities
// and are kept in their own namespace so they never clash with them; once the
// shared set is available, the readers switch to it and this file goes away.

#include <string>

namespace Nuzo::TextStandIn {

// Every byte (0-255) becomes the character of the same value.
std::wstring StringToWString(const std::string& text);

// Characters 0-255 become bytes of the same value, up to the first zero
// character; any character outside that range makes the whole result empty.
std::string WStringToString(const std::wstring& text);

// ASCII letters upper-cased; every other character unchanged.
std::wstring Upper(const std::wstring& text);

// True for the six ASCII white-space characters (tab to carriage return, space).
bool IsWhiteSpace(wchar_t c);

// Strict decimal integer, optional leading '-', '0x'/'x' hexadecimal form as
// the second character; 32-bit wrap-around. False (and 0) on any other text.
bool StringToInt(const std::wstring& text, int* value);

// Strict decimal number: optional '-', digits, optional '.' and fraction
// digits, no exponent. False (and 0.0) on any other text.
bool StringToDouble(const std::wstring& text, double* value);

// Replaces the named character entities lt, amp, gt, quot, apos, nbsp and cr;
// any other name between '&' and the next ';' becomes a single '&'.
std::wstring XMLDecodeString(const std::wstring& text);

} // namespace Nuzo::TextStandIn
