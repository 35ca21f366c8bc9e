#include "Common/CommonFormat.h"

#include <cwchar>
#include <vector>

namespace NuzoCommon {

namespace {

constexpr size_t kLocalCapacity = 160;
constexpr int kMaxGrowSteps = 13;

// One attempt on its own copy of the argument list, since a va_list can only
// be walked once. Returns the count, or -1 when the text did not fit or the
// C library failed.
// The array holds capacity characters and the terminator.
int FormatInto(wchar_t* out, size_t capacity, const wchar_t* format, va_list args) {
    va_list attempt;
    va_copy(attempt, args);
    const int count = std::vswprintf(out, capacity + 1, format, attempt);
    va_end(attempt);
    return count;
}

} // namespace

std::wstring vformat(const wchar_t* format, va_list args) {
    if (format == nullptr) return std::wstring();
    wchar_t local[kLocalCapacity + 1];
    int count = FormatInto(local, kLocalCapacity, format, args);
    if (count >= 0 && static_cast<size_t>(count) <= kLocalCapacity) return std::wstring(local, count);

    // vswprintf reports -1 both for a text that does not fit and for an
    // encoding error; growing a bounded number of times tells them apart.
    std::vector<wchar_t> grown;
    size_t capacity = kLocalCapacity;
    for (int step = 0; step < kMaxGrowSteps; ++step) {
        capacity *= 2;
        grown.resize(capacity + 1);
        count = FormatInto(grown.data(), capacity, format, args);
        if (count >= 0 && static_cast<size_t>(count) <= capacity) return std::wstring(grown.data(), count);
    }
    return std::wstring();
}

std::wstring StrFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = vformat(format, args);
    va_end(args);
    return text;
}

} // namespace NuzoCommon
