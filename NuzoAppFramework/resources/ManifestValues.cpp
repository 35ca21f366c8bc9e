/*
 * Turns attribute text into numbers with the C library's wide scanners and cuts tag strings into
 * pieces. An end pointer that has not moved marks text without a number; ManifestDecimal turns
 * that case into 0, while the Scan functions report it to the caller. Characters after a number
 * are ignored.
 */
#include "NuzoAppFramework/resources/ManifestValues.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace Nuzo {

namespace {

// Matters where long is wider than int: 3000000000 becomes INT_MAX. Larger text is already held at
// the limits of long by wcstol.
int ClampToInt(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// wcstol over the text; false when no digit was read.
bool ReadLong(const std::wstring& text, int base, long* value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    long read = std::wcstol(start, &end, base);
    if (end == start) return false;
    *value = read;
    return true;
}

} // namespace

int ManifestDecimal(const std::wstring& text) {
    long value = 0;
    return ReadLong(text, 10, &value) ? ClampToInt(value) : 0;
}

std::vector<int> ManifestDecimalList(const std::wstring& text) {
    std::vector<int> values{ManifestDecimal(text)};
    // Each substring runs to the end of the text, but scanning stops at the next comma. "4,,7"
    // gives 4, 0, 7, and empty text gives a single 0.
    for (std::size_t comma = text.find(L','); comma != std::wstring::npos; comma = text.find(L',', comma + 1))
        values.push_back(ManifestDecimal(text.substr(comma + 1)));
    return values;
}

bool ScanManifestHex(const std::wstring& text, int* value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    unsigned long read = std::wcstoul(start, &end, 16);
    if (end == start) return false;
    *value = static_cast<int>(static_cast<unsigned>(read));
    return true;
}

bool ScanManifestDouble(const std::wstring& text, double* value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    double read = std::wcstod(start, &end);
    if (end == start) return false;
    *value = read;
    return true;
}

bool ScanManifestInt(const std::wstring& text, int* value) {
    long read = 0;
    if (!ReadLong(text, 10, &read)) return false;
    *value = ClampToInt(read);
    return true;
}

std::vector<std::string> SplitFontTags(const std::string& tags) {
    static const char kSeparators[] = ", \r\n\t";
    std::vector<std::string> pieces;
    std::size_t begin = tags.find_first_not_of(kSeparators);
    while (begin != std::string::npos) {
        std::size_t end = tags.find_first_of(kSeparators, begin);
        // For the last piece end is npos; the length is then larger than the rest, and substr cuts
        // it at the end of the string.
        pieces.push_back(tags.substr(begin, end - begin));
        begin = end == std::string::npos ? end : tags.find_first_not_of(kSeparators, end);
    }
    return pieces;
}

} // namespace Nuzo
