#pragma once
// printf-style formatting and thousands grouping of the Nuzo set. The shared
// format storage is per thread, so the content-update thread and the main
// thread can format at the same time.

#include <cstdint>
#include <string>

namespace Nuzo {

// The group separator of CommaSeperate.
constexpr wchar_t CommaChar = L',';

// The longest text the wide formatters return; longer texts are cut.
constexpr size_t kMaxWideFormatLength = 2047;

// Formats with the C library's printf conversions. The whole text is
// returned however long it is; an empty string when the C library fails.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats with the wide printf conversions, cut to its first 2047
// characters; an empty string when the C library cannot render it.
std::wstring StrFormat(const wchar_t* format, ...);

// The same text in this thread's format buffer, valid until this thread's
// next call of StrFormat_.
const wchar_t* StrFormat_(const wchar_t* format, ...);

// Decimal digits grouped by three with CommaChar: 1234567 gives
// "1,234,567". A negative value gives an empty text. The pointer form uses
// this thread's grouping buffer, valid until its next call.
const wchar_t* CommaSeperate_(int32_t value);
std::wstring CommaSeperate(int32_t value);

} // namespace Nuzo
