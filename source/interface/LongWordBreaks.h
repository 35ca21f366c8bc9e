#pragma once
// The text widget never splits a word: a text from outside the game (a
// file's path) whose word is wider than the text's width is given line
// breaks where it would pass the edge, after its last "/" before there when
// it has one, so all of it is shown. Other words stay as they are.

#include <string>

namespace Nuzo {

class Font;

std::wstring BreakWordsWiderThan(const std::wstring& text, Font& font, int width);

} // namespace Nuzo
