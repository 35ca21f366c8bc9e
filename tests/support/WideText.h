#pragma once
// ASCII test text as the wide strings the file and path interfaces take.

#include <string>

namespace ZrTest {

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

} // namespace ZrTest
