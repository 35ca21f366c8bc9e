// Where each mode keeps its saved game.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/board/Board.h"

#include <sys/stat.h>

namespace Nuzo {

std::string Board::GetSavedGameFileName(int mode) {
    const char* name = mode == 0 ? "normal.sav" : mode == 1 ? "timed.sav" : mode == 3 ? "endless.sav" : nullptr;
    return name != nullptr ? GetDocumentsDir() + name : std::string();
}

bool Board::HasSavedGame(int mode) {
    const std::string path = GetSavedGameFileName(mode);
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace Nuzo
