#pragma once
// The NuzoCommon wide formatter: no size limit short of 1,310,720 characters
// and no shared storage, so any thread may call it.

#include <cstdarg>
#include <string>

namespace NuzoCommon {

// The largest text vformat produces; longer ones give an empty string.
constexpr size_t kMaxFormattedLength = 1310720;

// Formats with the C library's wide printf conversions. Tries a small local
// array first and then doubles a heap array until the text fits. An empty
// string when the C library reports an error or the text is too long.
std::wstring vformat(const wchar_t* format, va_list args);

std::wstring StrFormat(const wchar_t* format, ...);

} // namespace NuzoCommon
