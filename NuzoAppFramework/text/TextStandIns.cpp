/*
 * Converts text between narrow and wide characters and parses numbers and XML entities, one
 * character at a time and without the C locale, so results do not depend on the machine's
 * settings. The functions keep no state between calls. Both number parsers build the result in a
 * local variable, so a rejected text leaves the 0 written at the start.
 */
#include "NuzoAppFramework/text/TextStandIns.h"

#include <cstdint>

namespace Nuzo::TextStandIn {

std::wstring StringToWString(const std::string& text) {
    std::wstring result;
    result.reserve(text.size());
    // Going through unsigned char keeps bytes above 127 positive where plain char is signed: byte
    // 0xE9 becomes character 0xE9, not a sign-extended value.
    for (char c : text)
        result.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return result;
}

std::string WStringToString(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) {
        // Tested before the range, so characters after a zero are never looked at and cannot empty
        // the result.
        if (c == 0)
            break;
        if (c < 0 || c > 255)
            return std::string();
        result.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return result;
}

std::wstring Upper(const std::wstring& text) {
    std::wstring result = text;
    for (wchar_t& c : result) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return result;
}

bool IsWhiteSpace(wchar_t c) {
    return c == L' ' || (c >= 9 && c <= 13);
}

namespace {

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

} // namespace

bool StringToInt(const std::wstring& text, int* value) {
    *value = 0;
    if (text.empty())
        return false;
    size_t pos = 0;
    bool negative = false;
    if (text[0] == L'-') {
        negative = true;
        pos = 1;
    }
    // Unsigned arithmetic makes overflow wrap instead of being undefined: 4294967295 comes out as
    // -1.
    uint32_t result = 0;
    uint32_t base = 10;
    for (; pos < text.size(); ++pos) {
        wchar_t c = text[pos];
        if (base == 10 && c >= L'0' && c <= L'9') {
            result = result * 10 + static_cast<uint32_t>(c - L'0');
        } else if (base == 16 && HexDigitValue(c) >= 0) {
            result = result * 16 + static_cast<uint32_t>(HexDigitValue(c));
        } else if ((c == L'x' || c == L'X') && pos == 1 && result == 0) {
            // "0x1F" gets here with the 0 read and the x at index 1; then 1 and F give 1 * 16 + 15
            // = 31. "5x1" fails because result is already 5.
            base = 16;
        } else {
            return false;
        }
    }
    if (negative)
        result = 0u - result;
    *value = static_cast<int>(result);
    return true;
}

bool StringToDouble(const std::wstring& text, double* value) {
    *value = 0.0;
    if (text.empty())
        return false;
    size_t pos = 0;
    bool negative = false;
    if (text[0] == L'-') {
        negative = true;
        pos = 1;
    }
    auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= L'0' && text[i] <= L'9'; };
    double v = 0.0;
    for (; isDigit(pos); ++pos)
        v = v * 10.0 + (text[pos] - L'0');
    if (pos < text.size()) {
        if (text[pos] != L'.')
            return false;
        ++pos;
        // The point may end the text, so "1." gives 1, but anything after it must start with a
        // digit.
        if (pos < text.size() && !isDigit(pos))
            return false;
        double factor = 0.1;
        for (; isDigit(pos); ++pos) {
            v += (text[pos] - L'0') * factor;
            factor /= 10.0;
        }
        if (pos < text.size())
            return false;
    }
    *value = negative ? -v : v;
    return true;
}

namespace {

wchar_t DecodeEntityName(const std::wstring& name) {
    struct Entity {
        const wchar_t* name;
        wchar_t character;
    };
    static const Entity kEntities[] = {
        {L"lt", L'<'},   {L"amp", L'&'},  {L"gt", L'>'}, {L"quot", L'"'},
        {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'},
    };
    for (const Entity& entity : kEntities) {
        if (name == entity.name)
            return entity.character;
    }
    return L'&';
}

} // namespace

std::wstring XMLDecodeString(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        wchar_t c = text[pos];
        // An '&' with no ';' anywhere after it is copied as it stands.
        size_t semicolon = c == L'&' ? text.find(L';', pos) : std::wstring::npos;
        if (semicolon == std::wstring::npos) {
            result.push_back(c);
            ++pos;
            continue;
        }
        // Decoded characters are not scanned again, so "&amp;lt;" gives "&lt;" and is not decoded
        // twice.
        result.push_back(DecodeEntityName(text.substr(pos + 1, semicolon - pos - 1)));
        pos = semicolon + 1;
    }
    return result;
}

} // namespace Nuzo::TextStandIn
