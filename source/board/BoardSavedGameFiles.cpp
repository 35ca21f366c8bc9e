// Where each mode keeps its saved game.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/board/Board.h"
#include "source/board/SavedGameFiles.h"

namespace Nuzo {

std::string Board::GetSavedGameFileName(int mode) { return SavedGameFileName(GetDocumentsDir(), mode); }

bool Board::HasSavedGame(int mode) { return SavedGameFileExists(GetSavedGameFileName(mode)); }

} // namespace Nuzo
