/*
 * Converts between byte strings, wide strings and UTF-8 without using the locale. The plain pair
 * maps one byte to one character and back, while the UTF-8 pair works on code points. Decoding
 * checks a whole sequence before appending its character, so a bad one ends the result cleanly at
 * the previous character. Encoding never stops early; it passes over values it cannot represent.
 */
#include "Common/CommonConversions.h"

#include <cstdint>

namespace NuzoCommon {

std::wstring StringToUpper(const std::wstring& text) {
    std::wstring upper(text);
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return upper;
}

std::wstring StringToWString(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    // Going through unsigned char keeps 0xE9 at 233 where plain char is signed; otherwise it would
    // become a negative character.
    for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::string WStringToString(const std::wstring& text, bool* fitted) {
    if (fitted) *fitted = true;
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) {
        // As unsigned, a negative character counts as a large value and so is reported as not
        // fitting.
        const uint32_t value = static_cast<uint32_t>(c);
        if (value >= 256 && fitted) *fitted = false;
        narrow.push_back(static_cast<char>(value & 0xFF));
    }
    return narrow;
}

namespace {

// How many continuation bytes follow a lead byte, or -1 for a byte that
// cannot start a sequence.
int ContinuationCount(uint8_t lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    if ((lead & 0xFC) == 0xF8) return 4;
    return -1;
}

// An overlong form is one whose value would fit a shorter sequence; it is
// recognised from the lead and the first continuation byte alone.
bool IsOverlong(uint8_t lead, uint8_t second, int continuations) {
    switch (continuations) {
    case 1: return lead == 0xC0 || lead == 0xC1;
    case 2: return lead == 0xE0 && second < 0xA0;
    case 3: return lead == 0xF0 && second < 0x90;
    case 4: return lead == 0xF8 && second < 0x88;
    default: return false;
    }
}

// Surrogates and the noncharacters U+FFFE and U+FFFF end decoding just as malformed bytes do.
bool IsRejectedValue(uint32_t value) {
    return (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF;
}

void AppendContinuation(std::string& out, uint32_t value, int shift) {
    out.push_back(static_cast<char>(0x80 | ((value >> shift) & 0x3F)));
}

} // namespace

std::wstring UTF8StringToWString(const std::string& utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const uint8_t lead = static_cast<uint8_t>(utf8[pos]);
        const int continuations = ContinuationCount(lead);
        if (continuations < 0) break;
        if (continuations == 0) {
            wide.push_back(static_cast<wchar_t>(lead));
            ++pos;
            continue;
        }
        // The sum is the index of the sequence's last byte, so the reads below stay inside the
        // text.
        if (pos + continuations >= utf8.size()) break; // cut short
        const uint8_t second = static_cast<uint8_t>(utf8[pos + 1]);
        if (IsOverlong(lead, second, continuations)) break;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F, 0x07 or 0x03 for one to four
        // continuations. For E2 82 AC the value goes 2, 130, 8364, which is U+20AC.
        uint32_t value = lead & (0x3Fu >> continuations);
        bool wellFormed = true;
        for (int i = 1; i <= continuations; ++i) {
            const uint8_t next = static_cast<uint8_t>(utf8[pos + i]);
            if ((next & 0xC0) != 0x80) {
                wellFormed = false;
                break;
            }
            value = value * 64 + (next & 0x3F);
        }
        if (!wellFormed || IsRejectedValue(value)) break;
        wide.push_back(static_cast<wchar_t>(value));
        pos += continuations + 1;
    }
    return wide;
}

std::string WStringToUTF8String(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const uint32_t value = static_cast<uint32_t>(c);
        if (value < 0x80) {
            out.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (value >> 6)));
            AppendContinuation(out, value, 0);
        } else if (value < 0x10000) {
            // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (value >> 12)));
            AppendContinuation(out, value, 6);
            AppendContinuation(out, value, 0);
        } else if (value < 0x110000) {
            out.push_back(static_cast<char>(0xF0 | (value >> 18)));
            AppendContinuation(out, value, 12);
            AppendContinuation(out, value, 6);
            AppendContinuation(out, value, 0);
        }
    }
    return out;
}

} // namespace NuzoCommon
