#pragma once
// How often a piece of text stands in a log or an output, for tests that
// count lines said once.

#include <cstddef>
#include <string>

namespace ZrTest {

inline size_t CountOf(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

} // namespace ZrTest
