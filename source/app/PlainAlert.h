#pragma once
// The game's own alert with a heading, a text from outside the game (a
// path, a system's reason: UTF-8, shown as it is) and one button that
// closes it. Drawn in the game's window and wrapped to its box, it holds
// nothing but the touches it takes: the loop goes on while it is up.

#include <string>

namespace Nuzo {

class ZorORAre;

void PresentPlainAlert(ZorORAre& app, int dialogId, const std::wstring& heading, const std::string& body,
                       const std::wstring& button);

} // namespace Nuzo
