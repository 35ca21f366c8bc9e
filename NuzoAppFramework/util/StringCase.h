#pragma once
// Trimming, case mapping and case-insensitive comparison in the plain C
// locale: only ASCII letters change case and only the six ASCII white-space
// characters are white space.

#include <string>

namespace Nuzo {

// Without leading and trailing characters 9 to 13 and 32.
std::wstring Trim(const std::wstring& text);

// ASCII letters upper-cased; every other character, accented letters
// included, unchanged.
std::string StringToUpper(const std::string& text);
std::wstring StringToUpper(const std::wstring& text);
std::wstring Upper(const std::wstring& text);

// -1, 0 or 1, folding 'A' to 'Z' and comparing characters as signed 32-bit
// values.
int wcsicmp(const wchar_t* a, const wchar_t* b);

// -1, 0 or 1, folding 'A' to 'Z' and comparing bytes as signed 8-bit values,
// so bytes 128 to 255 order before every ASCII character. This is the
// system's own ordering and differs from the C library's function of the
// same name: always call it as Nuzo::strcasecmp.
int strcasecmp(const char* a, const char* b);

// The ordering of maps and sets keyed by case-insensitive narrow names.
bool StringLessNoCase(const std::string& a, const std::string& b);

} // namespace Nuzo
