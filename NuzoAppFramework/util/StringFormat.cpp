/*
 * Formats printf-style texts and groups digits, using per-thread buffers as scratch space or as
 * storage for returned pointers. The wide formatters share FormatWide, which applies the length
 * limit, while the narrow one makes a second pass for long texts.
 */
#include "NuzoAppFramework/util/StringFormat.h"

#include "Common/CommonFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Nuzo {

namespace {

constexpr size_t kNarrowBufferBytes = 8192;
// The largest value, 2,147,483,647, takes 13 characters and a terminator.
constexpr size_t kGroupingBufferChars = 20;

// Most texts fit this buffer; a longer one is measured and formatted again
// into a string of its own size.
thread_local char gFmtBuffer[kNarrowBufferBytes];
thread_local wchar_t gWideFmtBuffer[kMaxWideFormatLength + 1];
thread_local wchar_t gGroupingBuffer[kGroupingBufferChars];

std::wstring FormatWide(const wchar_t* format, va_list args) {
    std::wstring text = NuzoCommon::vformat(format, args);
    if (text.size() > kMaxWideFormatLength) text.resize(kMaxWideFormatLength);
    return text;
}

} // namespace

std::string StrFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, made beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(gFmtBuffer, sizeof gFmtBuffer, format, args);
    std::string text;
    // The returned length leaves out the terminator, so 8191 characters still fit, while 8192 need
    // the second pass.
    if (length >= 0 && static_cast<size_t>(length) < sizeof gFmtBuffer) {
        text.assign(gFmtBuffer, static_cast<size_t>(length));
    } else if (length >= 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    va_end(args);
    return text;
}

std::wstring StrFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatWide(format, args);
    va_end(args);
    return text;
}

const wchar_t* StrFormat_(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting into a separate string first lets an argument point into the buffer that an
    // earlier StrFormat_ call returned.
    const std::wstring text = FormatWide(format, args);
    va_end(args);
    // copy returns the number of characters written, at most 2047, so the terminator stays inside
    // the buffer.
    gWideFmtBuffer[text.copy(gWideFmtBuffer, kMaxWideFormatLength)] = L'\0';
    return gWideFmtBuffer;
}

const wchar_t* CommaSeperate_(int32_t value) {
    if (value < 0) {
        gGroupingBuffer[0] = L'\0';
        return gGroupingBuffer;
    }
    // Digits come out lowest first, so the text is built backwards from the end and the result
    // usually starts inside the buffer.
    wchar_t* cursor = gGroupingBuffer + kGroupingBufferChars - 1;
    *cursor = L'\0';
    int digits = 0;
    do {
        *--cursor = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
        ++digits;
        // The value > 0 test prevents a leading separator: 123 stays "123", while 1234 gives
        // "1,234".
        if (digits % 3 == 0 && value > 0) *--cursor = CommaChar;
    } while (value > 0);
    return cursor;
}

std::wstring CommaSeperate(int32_t value) { return CommaSeperate_(value); }

} // namespace Nuzo
