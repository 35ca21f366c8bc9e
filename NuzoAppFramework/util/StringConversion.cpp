/*
 * Converts between narrow and wide strings one character at a time, without decoding any
 * multi-byte encoding. The several names for each direction lead to StringToWString and
 * WStringToString, while NarrowForMessage is the lossy variant that keeps its output readable.
 */
#include "NuzoAppFramework/util/StringConversion.h"

#include "Common/CommonConversions.h"

#include <cstdint>

namespace Nuzo {

std::wstring StringToWString(const std::string& text) { return NuzoCommon::StringToWString(text); }
NuzoString StringToNuzoString(const std::string& text) { return StringToWString(text); }
NuzoString ToNuzoString(const std::string& text) { return StringToWString(text); }
NuzoString WStringToNuzoString(const std::wstring& text) { return text; }

std::string WStringToString(const std::wstring& text) {
    const size_t length = text.find(L'\0');
    const size_t count = length == std::wstring::npos ? text.size() : length;
    std::string narrow;
    narrow.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // The unsigned cast turns a negative character into a huge value, so the single test below
        // rejects both kinds.
        const uint32_t value = static_cast<uint32_t>(text[i]);
        if (value > 255) return std::string();
        narrow.push_back(static_cast<char>(value));
    }
    return narrow;
}

std::string ToString(const NuzoString& text) { return WStringToString(text); }
std::string NuzoStringToString(const NuzoString& text) { return WStringToString(text); }

std::string NarrowForMessage(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    // One byte comes out for each character, zero characters included, so the length stays the
    // same.
    for (wchar_t c : text) narrow.push_back(c >= 0 && c <= 0xFF ? static_cast<char>(c) : '?');
    return narrow;
}

} // namespace Nuzo
