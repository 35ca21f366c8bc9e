/*
 * Trims, upper-cases and compares texts by fixed ASCII rules, so results do not change with the
 * process locale. Both comparison functions share CompareFolded and differ in the signed type they
 * compare as, and StringLessNoCase builds its ordering on the narrow one.
 */
#include "NuzoAppFramework/util/StringCase.h"

#include "Common/CommonConversions.h"

#include <cstdint>

namespace Nuzo {

namespace {

bool IsWhiteSpace(wchar_t c) { return (c >= 9 && c <= 13) || c == 32; }

template <class Char>
Char FoldToLower(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Walks both texts together; Signed is the type the folded characters are
// compared as.
template <class Signed, class Char>
int CompareFolded(const Char* a, const Char* b) {
    // No length is needed: when one text ends first, its zero differs from the other's character
    // and settles the order.
    for (;; ++a, ++b) {
        const Signed left = static_cast<Signed>(FoldToLower(*a));
        const Signed right = static_cast<Signed>(FoldToLower(*b));
        if (left != right) return left < right ? -1 : 1;
        if (left == 0) return 0;
    }
}

} // namespace

std::wstring Trim(const std::wstring& text) {
    size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) ++first;
    size_t end = text.size();
    while (end > first && IsWhiteSpace(text[end - 1])) --end;
    // A text of white space only leaves end equal to first, which gives an empty result.
    return text.substr(first, end - first);
}

std::string StringToUpper(const std::string& text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::wstring StringToUpper(const std::wstring& text) { return NuzoCommon::StringToUpper(text); }

std::wstring Upper(const std::wstring& text) { return NuzoCommon::StringToUpper(text); }

int wcsicmp(const wchar_t* a, const wchar_t* b) { return CompareFolded<int32_t>(a, b); }

// As int8_t, byte 0xE9 is -23 and so sorts before 'a', which is 97.
int strcasecmp(const char* a, const char* b) { return CompareFolded<int8_t>(a, b); }

bool StringLessNoCase(const std::string& a, const std::string& b) { return Nuzo::strcasecmp(a.c_str(), b.c_str()) < 0; }

} // namespace Nuzo
