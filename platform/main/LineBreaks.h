#pragma once
// A message for a terminal or a plain message box, neither of which breaks
// a line by itself: a terminal cuts it at its edge, mid-word, and a box as
// wide as its longest line can be wider than the screen. The text is given
// line ends where a line would pass the width, between words; a word wider
// than a line (a deep folder's path) starts where it stands and is broken
// after the last "/" that fits, else at the width, so the path stays whole
// and reads as folders. Widths count characters (UTF-8 code points), never
// splitting one.

#include <string>
#include <vector>

namespace Nuzo {

// The text's lines, none wider than columns (at least 1); a text of one
// paragraph (line ends are the caller's to escape).
std::vector<std::string> BreakIntoLines(const std::string& text, size_t columns);

} // namespace Nuzo
