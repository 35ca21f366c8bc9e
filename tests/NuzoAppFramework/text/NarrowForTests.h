#pragma once
// Wide reader output as a narrow string for readable test expectations;
// characters outside ASCII show as '?'.

#include <string>

namespace ZrTest {

inline std::string NarrowForTests(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text)
        result.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '?');
    return result;
}

} // namespace ZrTest
