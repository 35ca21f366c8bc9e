#pragma once
// Narrow, wide and UTF-8 conversions of the NuzoCommon set. Wide strings hold
// one 32-bit code point per element. Unlike the Nuzo set, these keep no
// shared state and never give up on a whole text: the wide-to-narrow
// conversion keeps the low byte of every character and says whether any were
// cut, and the UTF-8 decoder keeps what it decoded before a bad sequence.

#include <string>

namespace NuzoCommon {

// ASCII letters upper-cased; every other character unchanged.
std::wstring StringToUpper(const std::wstring& text);

// Every byte, read as 0 to 255, becomes the character of the same value.
std::wstring StringToWString(const std::string& text);

// The low 8 bits of every character over the whole length. When fitted is
// given it becomes false at the first character of 256 or more.
std::string WStringToString(const std::wstring& text, bool* fitted);

// Decodes UTF-8 up to the first malformed, overlong or surrogate sequence;
// the rest of the input is dropped.
std::wstring UTF8StringToWString(const std::string& utf8);

// Encodes each character as 1 to 4 bytes; characters from U+110000 up (and
// negative ones) are skipped. Surrogate values are encoded like any other.
std::string WStringToUTF8String(const std::wstring& text);

} // namespace NuzoCommon
