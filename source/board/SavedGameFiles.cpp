/*
 * Maps a game mode to the path of its one saved game and tells whether a regular file lies there.
 * An empty path means no saved game: an unknown mode or a missing folder yields it, and the
 * existence check turns it down without looking at the disk.
 */
#include "source/board/SavedGameFiles.h"

#include "source/board/BoardServices.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/util/StringFormat.h"

namespace Nuzo {

std::string SavedGameFileName(const std::string& documentsDir, int mode) {
    const char* name = nullptr;
    switch (mode) {
    case 0: name = "normal.sav"; break;
    case 1: name = "timed.sav"; break;
    case 3: name = "endless.sav"; break;
    default: return {};
    }
    if (documentsDir.empty())
        return {};
    const bool hasSeparator = documentsDir.back() == '/';
    return documentsDir + (hasSeparator ? "" : "/") + name;
}

std::string GetSavedGameFileName(const BoardServices& services) {
    return SavedGameFileName(services.DocumentsDir(), services.GameMode());
}

bool HasSavedGame(const BoardServices& services) { return SavedGameFileExists(GetSavedGameFileName(services)); }

std::string SavedGameWords(int mode, int level, int score) {
    // Any mode other than 1 and 3 is worded as classic, whereas SavedGameFileName gives such modes
    // no file unless the mode is 0.
    const char* name = mode == 1 ? "action" : mode == 3 ? "endless" : "classic";
    const std::wstring points = CommaSeperate(score);
    return std::string("the ") + name + " game in progress (level " + std::to_string(level) + ", " +
           std::string(points.begin(), points.end()) + " points)";
}

bool SavedGameFileExists(const std::string& path) {
    // As the game is loaded: a link, a pipe or a folder there is no saved game.
    return !path.empty() && NuzoCommon::IsReadableRegularFile(path, NuzoCommon::LinkPolicy::kRefuse);
}

} // namespace Nuzo
